#pragma once
// A result list of the main window: one column of 13-pixel rows, a flat
// single-line border, one row selected at a time, and a double-click handler
// that runs for a double-click anywhere in the list (below the last row too),
// after the list has selected the row under it. At a zoom its rows, border
// and scroll bars are that much larger; its text takes the window's font.

#include <QListView>
#include <functional>

namespace slovar {

class ListBox : public QListView {
public:
    static constexpr int kRowHeight = 13;

    ListBox(const char* objectName, const char* accessibleName, QWidget* parent);

    std::function<void()> onDoubleClick;

    void setZoom(qreal zoom);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Rows;
    Rows* rows_;
};

}  // namespace slovar
