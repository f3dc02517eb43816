#include "app/zoom.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QSettings>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace slovar {

namespace zoom {

namespace {

constexpr auto kSettingsKey = "zoom";

bool same(qreal a, qreal b) { return std::abs(a - b) < 0.001; }

}  // namespace

qreal larger(qreal zoom) {
    for (const qreal s : kSteps)
        if (s > zoom + 0.001)
            return s;
    return zoom;
}

qreal smaller(qreal zoom) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < zoom - 0.001)
            return *it;
    return zoom;
}

qreal step(qreal value) {
    for (const qreal s : kSteps)
        if (same(s, value))
            return s;
    return 1.0;
}

int scaled(int length, qreal zoom) { return static_cast<int>(std::lround(length * zoom)); }

QSize scaled(QSize size, qreal zoom) { return {scaled(size.width(), zoom), scaled(size.height(), zoom)}; }

QRect scaled(const QRect& rect, qreal zoom) {
    const int left = scaled(rect.left(), zoom);
    const int top = scaled(rect.top(), zoom);
    return {left, top, scaled(rect.left() + rect.width(), zoom) - left, scaled(rect.top() + rect.height(), zoom) - top};
}

QFont scaledFont(const QFont& font, qreal zoom) {
    QFont out = font;
    if (font.pixelSize() > 0)
        out.setPixelSize(scaled(font.pixelSize(), zoom));
    else if (font.pointSizeF() > 0)
        out.setPointSizeF(font.pointSizeF() * zoom);
    return out;
}

void setScrollBars(QAbstractScrollArea* area, qreal zoom) {
    // The area owns the style of its bars; the one of the zoom before goes
    // once no bar uses it.
    static const QString kName = QStringLiteral("zoomedScrollBars");
    const QList<QStyle*> before = area->findChildren<QStyle*>(kName, Qt::FindDirectChildrenOnly);
    QStyle* style = nullptr;
    if (zoom != 1.0) {
        style = new ZoomedStyle(zoom);
        style->setObjectName(kName);
        style->setParent(area);
    }
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        bar->setStyle(style);
    qDeleteAll(before);
}

qreal saved() {
    const QSettings settings(QStringLiteral("slovar"), QStringLiteral("slovar"));
    bool ok = false;
    const qreal value = settings.value(QLatin1String(kSettingsKey)).toDouble(&ok);
    return ok ? step(value) : 1.0;
}

void save(qreal zoom) {
    QSettings settings(QStringLiteral("slovar"), QStringLiteral("slovar"));
    settings.setValue(QLatin1String(kSettingsKey), step(zoom));
}

}  // namespace zoom

ZoomedStyle::ZoomedStyle(qreal zoom) : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), zoom_(zoom) {}

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
        return zoom::scaled(base, zoom_);
    default:
        return base;
    }
}

ZoomedPicture::ZoomedPicture(QImage picture, QImage sharp) : picture_(std::move(picture)), sharp_(std::move(sharp)) {}

const QImage& ZoomedPicture::source(qreal zoom, qreal ratio) const {
    return zoom * ratio > 1.001 && !sharp_.isNull() ? sharp_ : picture_;
}

const QPixmap& ZoomedPicture::pixmap(qreal zoom, qreal ratio) const {
    if (pixmapZoom_ == zoom && pixmapRatio_ == ratio)
        return pixmap_;
    const QImage& from = source(zoom, ratio);
    const QSize size(static_cast<int>(std::lround(picture_.width() * zoom * ratio)),
                     static_cast<int>(std::lround(picture_.height() * zoom * ratio)));
    QImage drawn = from.size() == size ? from : from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawn.setDevicePixelRatio(ratio);
    pixmap_ = QPixmap::fromImage(std::move(drawn));
    pixmapZoom_ = zoom;
    pixmapRatio_ = ratio;
    return pixmap_;
}

}  // namespace slovar
