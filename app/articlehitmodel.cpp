/*
 * Serves one SearchResult as a flat list, asking the session for headword and snippet text each
 * time a view calls data(), so a row costs nothing until it is shown.
 */
#include "app/articlehitmodel.h"

#include "app/qtext.h"
#include "session/session.h"

namespace slovar {

ArticleHitModel::ArticleHitModel(const Session& session, QObject* parent)
    : QAbstractListModel(parent), session_(session) {}

// Rows have no children, so a valid parent has zero rows.
int ArticleHitModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ArticleHitModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Hit& hit = result_.hits[static_cast<std::size_t>(index.row())];
    const QString headword = toQString(session_.displayText(hit, result_));
    switch (role) {
    case HeadwordRole:
        return headword;
    case SnippetHtmlRole: {
        // Escaped first, then the marks: the article's own text never becomes markup.
        QString html = QString::fromStdString(session_.snippet(hit, result_, "\x01", "\x02")).toHtmlEscaped();
        // The marks are control characters, which toHtmlEscaped() leaves alone; real tags passed
        // to snippet() would come out as visible text.
        html.replace(QChar(1), QStringLiteral("<b>")).replace(QChar(2), QStringLiteral("</b>"));
        return html;
    }
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return headword + QStringLiteral(" — ") + QString::fromStdString(session_.snippet(hit, result_, "", ""));
    default:
        return {};
    }
}

// The reset makes views drop indexes into the old hits.
void ArticleHitModel::setResult(SearchResult result) {
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

}  // namespace slovar
