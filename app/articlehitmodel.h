#pragma once
// The hits of a full-text search: each row the headword of an article that
// matched and a snippet of it, read from the session on demand. DisplayRole
// is the plain line ("ДУБ — …большое дерево…"); SnippetHtmlRole the snippet
// with its matched words in bold, for the list's painter.

#include <QAbstractListModel>

#include "session/hit.h"

namespace slovar {

class Session;

class ArticleHitModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { HeadwordRole = Qt::UserRole + 1, SnippetHtmlRole };

    explicit ArticleHitModel(const Session& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setResult(SearchResult result);
    int count() const { return static_cast<int>(result_.hits.size()); }
    const SearchResult& result() const { return result_; }

private:
    const Session& session_;
    SearchResult result_;
};

}  // namespace slovar
