/*
 * Sets up a list view whose row height comes from its own delegate instead of the font, so setZoom
 * only has to change that height, the border and the scroll bars and then lay the rows out again.
 */
#include "app/listbox.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "app/zoom.h"

namespace slovar {

class ListBox::Rows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = kRowHeight;  // at the list's zoom
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(rowHeight);
        return size;
    }
};

ListBox::ListBox(const char* objectName, const char* accessibleName, QWidget* parent)
    : QListView(parent), rows_(new Rows(this)) {
    setObjectName(QString::fromLatin1(objectName));
    setAccessibleName(QString::fromUtf8(accessibleName));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // The view may measure one row and use it for the rest, which holds because the delegate gives
    // each row the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(rows_);
}

void ListBox::setZoom(qreal zoom) {
    rows_->rowHeight = zoom::scaled(kRowHeight, zoom);
    setLineWidth(zoom::scaled(1, zoom));
    zoom::setScrollBars(this, zoom);
    // The view keeps the old row positions until it is laid out anew.
    doItemsLayout();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // Calling an empty std::function would throw, so a list without a handler is passed over.
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

}  // namespace slovar
