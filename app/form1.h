#pragma once
// The main window: a borderless, maximized, black window with the skin panel
// Panel4 in its middle. Each handler is named after its control and event
// (LMDMMButton41Click) and is a few lines that ask the Dictionary session
// (pages/dictionary.h) and show what it returns.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "dictionary.h"
#include "pagelisting.h"
#include "searches.h"
#include "skinlayout.h"
#include "wordindex.h"

class QLineEdit;
class QListView;
class QLabel;

namespace slovar {

class ImageButton;
class RichEdit;
class HitListModel;
class FindDialog;
class BalloonHint;
class Form3;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // appDir: the folder that holds text/ and data/, with its trailing '/';
    // empty means the running executable's folder (tests pass a fixture).
    explicit Form1(const QString& appDir = QString(), QWidget* parent = nullptr);
    ~Form1() override;

    // --- controls (names as the window declares them) ---
    QWidget* Panel4 = nullptr;
    QLabel* Image1 = nullptr;
    ImageButton* LMDMMButton1 = nullptr;   // alphabet mode
    ImageButton* LMDMMButton2 = nullptr;   // crossword mode
    ImageButton* LMDMMButton3 = nullptr;   // headword-search mode
    ImageButton* LMDMMButton4 = nullptr;   // information window
    ImageButton* LMDMMButton5 = nullptr;   // find in page
    ImageButton* LMDMMButton6 = nullptr;   // page back
    ImageButton* LMDMMButton7 = nullptr;   // page forward
    ImageButton* LMDMMButton10 = nullptr;  // minimize
    ImageButton* LMDMMButton11 = nullptr;  // close
    ImageButton* LMDMMButton41 = nullptr;  // crossword find
    RichEdit* RichEdit1 = nullptr;
    QWidget* Panel1 = nullptr;  // alphabet panel
    QWidget* Panel2 = nullptr;  // crossword panel
    QWidget* Panel3 = nullptr;  // headword-search panel
    QLineEdit* EditSearch = nullptr;
    QListView* ListBoxEnd = nullptr;
    QLineEdit* EditCross = nullptr;
    QListView* ListBoxEndCross = nullptr;
    // The 30 letter buttons in panel order (А Б В ... Я, Ё after Е).
    std::array<ImageButton*, 30> letterButtons{};
    Form3* form3 = nullptr;
    FindDialog* FindDialog2 = nullptr;  // created on the first find click
    BalloonHint* LMDShapeHint1 = nullptr;

    // --- hidden state: the dictionary on show, which owns it (dictionary.h) ---
    Dictionary dictionary{listPages, comparePageNames};
    WordIndex& wordIndex = dictionary.wordIndex;  // StringGrid1..3
    HitListModel* headwordHits = nullptr;         // ListBoxEnd + ListBoxEndNumber
    HitListModel* crossHits = nullptr;            // ListBoxEndCross + ListBoxCrossNumber + ListBoxCrossText
    std::vector<std::string>& FileListBox1 = dictionary.pages;  // the page listing (UTF-8 names)
    std::string& FindDialog1 = dictionary.heldWord;             // holder of the target word (Windows-1251, <= 255)
    std::string& AppDir = dictionary.folder;                    // UTF-8, trailing '/'
    std::string& CurrentPageFile = dictionary.currentPage;      // UTF-8 bare name

public slots:
    // Start-up
    void FormCreate();
    void FormShow();
    // Modes and window commands
    void LMDMMButton1Click();
    void LMDMMButton2Click();
    void LMDMMButton3Click();
    void LMDMMButton4Click();
    void LMDMMButton10Click();
    void LMDMMButton11Click();
    // Searches
    void EditSearchChange();
    void LMDMMButton41Click();
    // Pages (form1_pages.cpp)
    void LMDMMButton5Click();
    void LMDMMButton6Click();
    void LMDMMButton7Click();
    void FindDialog2Find();
    void ListBoxEndDblClick();
    void ListBoxEndCrossDblClick();
    // Letter button i (0..29, panel order) loads its page; the letter
    // handlers LMDMMButton12Click ... LMDMMButton42Click all come here.
    void LetterButtonClick(int i);

public:
    // Page load of a bare file name, with or without clearing the viewer first.
    void PageLoad(const std::string& file, bool clearing);

    static constexpr int kPanel4Width = skinlayout::kPanel4.width;
    static constexpr int kPanel4Height = skinlayout::kPanel4.height;
    // Panel4's place on a screen: trunc(W * 0.5 - 803 * 0.5), trunc(H * 0.5 - 547 * 0.5).
    static QPoint panel4Placement(QSize screen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void clearPage();
    void openFoundWord(QListView* list, HitListModel* hits);
    void connectHandlers();
    void connectKeys();
    QString appDirArgument_;
    bool shown_ = false;
};

}  // namespace slovar
