/*
 * Keeps a label's text, its accessible name and the list's accessible description equal, and sizes
 * the label's font from a base pixel size and the zoom.
 */
#include "app/hitcount.h"

#include <QListView>

#include "app/uifont.h"
#include "app/zoom.h"
#include "assets/skinlayout.h"

namespace slovar {

namespace {

constexpr int kPixels = 9;
const QColor kSkinInk(skinlayout::kInk);

QFont countFont(qreal zoom) {
    QFont font = uiFont();
    // Always scaled from the base size, so repeated zoom changes do not add up.
    font.setPixelSize(zoom::scaled(kPixels, zoom));
    return font;
}

}  // namespace

HitCount::HitCount(const char* objectName, Qt::Alignment alignment, QListView* list, QWidget* parent)
    : QLabel(parent), list_(list) {
    setObjectName(QString::fromLatin1(objectName));
    setAlignment(alignment | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setFont(countFont(1.0));
    QPalette ink = palette();
    ink.setColor(QPalette::WindowText, kSkinInk);
    setPalette(ink);
}

void HitCount::setCount(std::optional<int> count) {
    // A count of 0 still reads "Найдено: 0"; only an absent count empties all three texts.
    const QString text = count ? QStringLiteral("Найдено: %1").arg(*count) : QString();
    setText(text);
    setAccessibleName(text);
    list_->setAccessibleDescription(text);
}

void HitCount::setZoom(qreal zoom) { setFont(countFont(zoom)); }

}  // namespace slovar
