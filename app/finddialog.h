#pragma once
// The modeless find dialog of the page viewer. It only collects
// the text and the options; each "Find Next" raises findNext(), and the main
// window searches. Text, options and place stay from one opening to the next.

#include <QDialog>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace slovar {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxFindText = 255;

    explicit FindDialog(QWidget* parent = nullptr);

    QString findText() const;
    bool wholeWord() const;
    bool matchCase() const;

    void setFindText(const QString& text);
    void setWholeWord(bool on);
    void setMatchCase(bool on);

    // Shows the dialog, or brings it to the front when it is open, with the
    // keyboard focus in its text field and the text selected, so that what
    // is typed next replaces it. The first opening places it centred across
    // the screen, a third of the way down; later openings keep where the
    // user left it.
    void showFind();
    // Escape in widget (the page, where a match leaves the focus) closes
    // the dialog while it is open, as Escape in the dialog does.
    void closeOnEscapeIn(QWidget* widget);

    // Closing hands the activation back to the window the dialog stands over.
    void done(int result) override;

    // Draws the dialog at a zoom (zoom.h): its font, margins and spacing, and
    // so its size, grow with it; it stays where it stands.
    void setZoom(qreal zoom);

signals:
    void findNext();

private:
    QLineEdit* findEdit_ = nullptr;
    QCheckBox* wholeWordBox_ = nullptr;
    QCheckBox* matchCaseBox_ = nullptr;
    QPushButton* findNextButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPointer<QShortcut> escapeInPage_;  // the page's, enabled while the dialog is open
    bool placed_ = false;
    // At 1x.
    QFont font_;
    QMargins margins_;
    QSize spacing_;  // across, down
};

}  // namespace slovar
