#include "hitlistmodel.h"

#include "errors.h"
#include "qtext.h"

namespace slovar {

HitListModel::HitListModel(const WordIndex& index, Column shown, QObject* parent)
    : QAbstractListModel(parent), index_(index), shown_(shown) {}

int HitListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return toQString(index_.text(hits_[static_cast<std::size_t>(index.row())], shown_));
}

void HitListModel::setHits(Hits hits) {
    beginResetModel();
    hits_ = std::move(hits);
    endResetModel();
}

std::string_view HitListModel::text(int row, Column column) const {
    if (row < 0 || row >= count())
        throw ListIndexError(row);
    return index_.text(hits_[static_cast<std::size_t>(row)], column);
}

}  // namespace slovar
