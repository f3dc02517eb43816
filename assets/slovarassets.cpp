#include "assets/slovarassets.h"

#include <QResource>
#include <cstring>

QImage assetPicture(const QString& name) {
    // The pictures' resource data comes in an object file of its own, which
    // registers itself when asked to.
    static const bool registered = [] {
        Q_INIT_RESOURCE(slovar_pictures);
        return true;
    }();
    Q_UNUSED(registered);
    const QResource resource(QStringLiteral(":/assets/") + name + QStringLiteral(".rgb"));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QImage();
    const uchar* data = resource.data();
    const qint64 size = resource.size();
    std::uint32_t header[4];
    if (!data || size < static_cast<qint64>(sizeof header))
        return QImage();
    std::memcpy(header, data, sizeof header);
    const qint64 width = header[1];
    const qint64 height = header[2];
    if (header[0] != kRawPictureTag || header[3] != kRawPictureOrder || width <= 0 || height <= 0 || width > 0xffff ||
        height > 0xffff || size != static_cast<qint64>(sizeof header) + width * height * 4)
        return QImage();
    const uchar* pixels = data + sizeof header;
    const QImage image(pixels, static_cast<int>(width), static_cast<int>(height), width * 4, QImage::Format_RGB32);
    // The image reads the stored pixels in place when they lie on a word
    // boundary, as they do in the resource data; otherwise it takes a copy.
    if (reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) != 0)
        return image.copy();
    return image;
}
