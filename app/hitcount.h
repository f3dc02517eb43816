#pragma once
// How many hits a result list holds ("Найдено: 12"): small text in the skin's
// purple ink beside the list, shown by the window with the list's panel once
// the list has a result. The list's accessible description says the same,
// for screen readers. At a zoom its text is that much larger.

#include <QLabel>
#include <optional>

class QListView;

namespace slovar {

class HitCount : public QLabel {
public:
    HitCount(const char* objectName, Qt::Alignment alignment, QListView* list, QWidget* parent);

    // The count of the list's result; none when there is no result to count.
    void setCount(std::optional<int> count);

    void setZoom(qreal zoom);

private:
    QListView* list_;
};

}  // namespace slovar
