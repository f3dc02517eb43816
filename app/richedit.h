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

    void clearPage();                         // empties the viewer
    void showDocument(const RichDocument& page);

    std::u16string viewerText() const;        // plain text, CR LF breaks
    int selStart() const;                     // viewer offsets
    int selLength() const;
    // Selects [start, start + length) and scrolls it into view.
    void setSelection(int start, int length);

private:
    const ViewerOffsets& offsets() const;
    mutable ViewerOffsets offsets_;
    mutable bool offsetsStale_ = true;
};

}  // namespace slovar
