#pragma once
// A result list over the word index: the hits are entry numbers, and each row
// reads its text from the index on demand, so a 40,000-hit list costs one
// vector of integers. The visible list shows one column; the hidden lists that
// run beside it (page numbers, display texts) are the other columns of the
// same rows, read with text().

#include <QAbstractListModel>

#include "searches.h"
#include "wordindex.h"

namespace slovar {

class HitListModel : public QAbstractListModel {
    Q_OBJECT
public:
    HitListModel(const WordIndex& index, Column shown, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setHits(Hits hits);  // replaces every row at once
    int count() const { return static_cast<int>(hits_.size()); }
    // Text of a row in any column; throws ListIndexError for a row out of range.
    std::string_view text(int row, Column column) const;

private:
    const WordIndex& index_;
    Column shown_;
    Hits hits_;
};

}  // namespace slovar
