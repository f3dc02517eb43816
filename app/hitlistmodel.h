#pragma once
// A result list over the session's hits: each row names a volume and an entry
// and reads its text from the session on demand, so a 40,000-hit list costs
// one vector of small records. The list shows one text of each hit (the
// display text, or the crossword form); the others, the page number above
// all, are read with text().

#include <QAbstractListModel>
#include <functional>
#include <string_view>

#include "session/hit.h"
#include "index/wordindex.h"

namespace slovar {

class Session;

class HitListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // shown: Column::DisplayText or Column::CrossForm.
    HitListModel(const Session& session, Column shown, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Whether a row's text (italic for a marked hit) fits the list's width;
    // a row that does not has its whole text as its tooltip.
    using TextFits = std::function<bool(const QString& text, bool italic)>;
    void setTextFits(TextFits fits) { textFits_ = std::move(fits); }

    void setResult(SearchResult result);  // replaces every row at once
    int count() const { return static_cast<int>(result_.hits.size()); }
    const SearchResult& result() const { return result_; }
    // The hit of a row, and its text in any column (Windows-1251); both throw
    // ListIndexError for a row out of range.
    const Hit& hit(int row) const;
    std::string_view text(int row, Column column) const;

private:
    const Session& session_;
    Column shown_;
    SearchResult result_;
    TextFits textFits_;
};

}  // namespace slovar
