#pragma once
// RichEdit1, the page viewer: a text edit showing a page with its formatting.
// Every position it takes or gives is a viewer offset (a paragraph break counts
// as two characters); the mapping to Qt's document positions is ViewerOffsets.

#include <QTextEdit>
#include <string>

#include "richdocument.h"
#include "vieweroffsets.h"

namespace slovar {

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    void clearPage();  // empties the viewer
    // Replaces the content with the page; caret at 0, the top in view. A
    // plain page handed over whole gives its text to the viewer, uncopied.
    void showDocument(const RichDocument& page);
    void showDocument(RichDocument&& page);

    // Plain text, CR LF breaks. The reference stays valid until the content
    // changes.
    const std::u16string& viewerText() const;
    int selStart() const;  // viewer offsets
    int selLength() const;
    // Selects [start, start + length) and scrolls it into view; when the
    // selection is taller than the viewer, its start is what stays in view.
    void setSelection(int start, int length);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A long paragraph shown in several blocks is copied as one paragraph.
    QMimeData* createMimeDataFromSelection() const override;

private:
    void forgetText();  // lets the page's text go; it is read again when asked for
    void replaceDocument(QTextDocument* next);
    void fill(const RichDocument& page);
    // The text of a plain page just shown, which is the viewer's text: the
    // next refresh takes it instead of reading the blocks.
    void takeText(std::u16string text);
    void refresh() const;  // rebuilds the offsets and text after a change
    const ViewerOffsets& offsets() const;
    mutable ViewerOffsets offsets_;
    mutable std::u16string text_;
    mutable bool offsetsStale_ = true;
    mutable bool textKnown_ = false;  // text_ is already the new content's
};

}  // namespace slovar
