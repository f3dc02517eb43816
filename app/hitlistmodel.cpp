/*
 * Serves a search result to a list view, composing each row's text from the session when the view
 * asks for it. setResult() swaps the whole result; data() then picks plain or marked wording by
 * the hit's kind, while hit() and text() give callers the raw record and columns. The session is
 * held by reference and must outlive the model.
 */
#include "app/hitlistmodel.h"

#include <QFont>

#include "base/errors.h"
#include "app/qtext.h"
#include "session/session.h"

namespace slovar {

HitListModel::HitListModel(const Session& session, Column shown, QObject* parent)
    : QAbstractListModel(parent), session_(session), shown_(shown) {}

// A flat list: rows have no children, so a valid parent counts 0.
int HitListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

// A headword found through a form the reader typed reads "КНИГА ← книгой", a
// fitting form "ЗВЕРИ (ЗВЕРЬ)", both in italics: the reader sees why they are
// listed.
QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Hit& found = result_.hits[static_cast<std::size_t>(index.row())];
    const bool marked = found.kind == Hit::Kind::Lemma || found.kind == Hit::Kind::Form;
    if (role == Qt::FontRole) {
        if (!marked)
            return {};
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (role == Qt::ToolTipRole) {
        // Marked rows name the headword they belong to; for plain rows this stays empty.
        const QString form =
            marked ? QStringLiteral("Форма слова %1").arg(toQString(session_.displayText(found, result_))) : QString();
        const QString shown = data(index, Qt::DisplayRole).toString();
        // Without a fit test every row counts as fitting. A fitting plain row gets no tooltip, a
        // fitting marked row just the form line.
        if (!textFits_ || textFits_(shown, marked))
            return form.isEmpty() ? QVariant() : QVariant(form);
        // A marked row that is too wide gets two lines: its full text, then the form line.
        return form.isEmpty() ? shown : shown + QLatin1Char('\n') + form;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (found.kind == Hit::Kind::Lemma) {
        return toQString(session_.displayText(found, result_)) + QStringLiteral(" ← ") +
               toQString(session_.typedForm(found, result_));
    }
    if (found.kind == Hit::Kind::Form) {
        return toQString(session_.crossForm(found, result_)) + QStringLiteral(" (") +
               toQString(session_.displayText(found, result_)) + QLatin1Char(')');
    }
    return toQString(text(index.row(), shown_));
}

void HitListModel::setResult(SearchResult result) {
    // The reset brackets the swap because the row count may change and the view's old indexes no
    // longer apply.
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

const Hit& HitListModel::hit(int row) const {
    if (row < 0 || row >= count())
        throw ListIndexError(row);
    return result_.hits[static_cast<std::size_t>(row)];
}

std::string_view HitListModel::text(int row, Column column) const {
    // A bad row throws here, before the column is looked at.
    const Hit& found = hit(row);
    switch (column) {
    case Column::DisplayText:
        return session_.displayText(found, result_);
    case Column::CrossForm:
        return session_.crossForm(found, result_);
    case Column::PageNumber:
        return session_.pageNumber(found);
    }
    return {};
}

}  // namespace slovar
