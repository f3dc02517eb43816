// rawpicture: writes pictures as the viewer stores them, ready to draw with no
// decoding: a header of four 32-bit words (the tag "SRGB", width, height and
// the byte-order mark 0x01020304, in the machine's own order), then the
// pixels row by row as 32-bit 0xffRRGGBB, the layout of QImage::Format_RGB32.
// The build runs it on the PNGs of assets/:
//   rawpicture OUTDIR NAME.png...   (writes OUTDIR/NAME.rgb for each)
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <cstdint>
#include <cstdio>

#include "assets/slovarassets.h"

namespace {

bool store(const QString& source, const QString& target) {
    const QImage read(source);
    if (read.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", qPrintable(source));
        return false;
    }
    // The pictures are opaque: the windows take their shapes from key
    // colours and outlines, never from transparency.
    if (read.hasAlphaChannel()) {
        std::fprintf(stderr, "rawpicture: %s has an alpha channel\n", qPrintable(source));
        return false;
    }
    const QImage image = read.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t header[4] = {kRawPictureTag, static_cast<std::uint32_t>(image.width()),
                                     static_cast<std::uint32_t>(image.height()), kRawPictureOrder};
    QSaveFile out(target);
    bool written = out.open(QIODevice::WriteOnly) &&
                   out.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header;
    const qint64 rowBytes = static_cast<qint64>(image.width()) * 4;
    for (int y = 0; written && y < image.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
    if (!written || !out.commit()) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rawpicture OUTDIR NAME.png...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        if (!store(source, folder + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".rgb")))
            return 1;
    }
    return 0;
}
