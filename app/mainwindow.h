#pragma once
// The main window: a borderless, maximized, black window with the skin panel
// in its middle. Each handler is named after what it does (onCrosswordFind,
// onPageBack) and is a few lines that ask the session
// (session.h) and show what it returns; the window keeps no dictionary state.
// The whole window zooms (zoom.h): every control has its place at 1x, and the
// zoom multiplies it.

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pages/qt/pagelisting.h"
#include "session/session.h"
#include "assets/skinlayout.h"
#include "app/zoom.h"

class QLineEdit;
class QListView;
class QLabel;

namespace slovar {

class ImageButton;
class RichEdit;
class HitListModel;
class FindDialog;
class BalloonHint;
class InfoWindow;
class ArticleSearchWindow;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // appDir: the folder that holds text/ and data/, with its trailing '/';
    // empty means the running executable's folder (tests pass a fixture).
    explicit MainWindow(const QString& appDir = QString(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- controls ---
    QWidget* skinPanel = nullptr;  // the skin and every control, centred on the screen
    QLabel* skinPicture = nullptr;
    ImageButton* alphabetButton = nullptr;
    ImageButton* crosswordButton = nullptr;
    ImageButton* searchButton = nullptr;  // headword search
    ImageButton* infoButton = nullptr;    // the information window
    ImageButton* findInPageButton = nullptr;
    ImageButton* pageBackButton = nullptr;
    ImageButton* pageForwardButton = nullptr;
    ImageButton* minimizeButton = nullptr;
    ImageButton* closeButton = nullptr;
    ImageButton* crosswordFindButton = nullptr;  // the find ball, shown with the crossword panel
    RichEdit* pageView = nullptr;
    QWidget* alphabetPanel = nullptr;   // the letter buttons
    QWidget* crosswordPanel = nullptr;  // patternBox and crosswordHitList
    QWidget* searchPanel = nullptr;     // searchBox and searchHitList
    QLineEdit* searchBox = nullptr;
    QListView* searchHitList = nullptr;
    QLineEdit* patternBox = nullptr;
    QListView* crosswordHitList = nullptr;
    // How many hits each list holds ("Найдено: 12"), shown with its panel
    // once the list has a result; the list's accessible description says
    // the same.
    QLabel* searchHitCount = nullptr;
    QLabel* crosswordHitCount = nullptr;
    // The 30 letter buttons in panel order (А Б В ... Я, Ё after Е).
    std::array<ImageButton*, 30> letterButtons{};
    InfoWindow* infoWindow = nullptr;
    FindDialog* findDialog = nullptr;                    // created on the first find click
    ArticleSearchWindow* articleSearchWindow = nullptr;  // created on first use (Ctrl+Shift+F)
    BalloonHint* hint = nullptr;

    // --- the session it shows, and the hits of the two searches ---
    Session session{listPages, comparePageNames};
    HitListModel* searchHits = nullptr;     // what searchHitList shows
    HitListModel* crosswordHits = nullptr;  // what crosswordHitList shows

public slots:
    // Start-up
    void onCreate();
    void onFirstShow();
    // Modes and window commands
    void onAlphabetMode();
    void onCrosswordMode();
    void onSearchMode();
    void onInfo();
    void onMinimize();
    void onClose();
    // Searches
    void onSearchTextChanged();
    void onCrosswordFind();
    // The crossword search over word forms too: Shift+Enter in the pattern
    // box, or Shift and a click on the find ball.
    void onCrosswordFindWithForms();
    // Pages (mainwindowpages.cpp)
    void onFindInPage();
    void onPageBack();
    void onPageForward();
    void onFindNext();
    // The dictionary search window: full-text search and crossword clues.
    void onArticleSearch();
    void onSearchHitOpened();
    void onCrosswordHitOpened();
    // Letter button i (0..29, panel order) loads its letter's first page;
    // every letter button and its Alt+letter key come here.
    void onLetter(int i);
    // The page shown before or after, where the reader left it: Alt+Left,
    // Alt+Right and the mouse's back and forward buttons.
    void onHistoryBack();
    void onHistoryForward();
    // Zoom: Ctrl+= or Ctrl++, Ctrl+-, Ctrl+0.
    void onZoomIn();
    void onZoomOut();
    void onZoomReset();

signals:
    // The zoom changed by a key; main() keeps it in the user's settings.
    void zoomChanged(qreal zoom);

public:
    // Page load of a bare file name, with or without clearing the viewer first.
    void loadPage(const std::string& file, bool clearing);

    static constexpr int kSkinPanelWidth = skinlayout::kSkinPanel.width;
    static constexpr int kSkinPanelHeight = skinlayout::kSkinPanel.height;
    // The skin panel's place on a screen: trunc(W * 0.5 - 803 * 0.5), trunc(H * 0.5 - 547 * 0.5).
    // Zoomed, the same with the panel's size times the zoom, moved back where
    // that would leave part of the skin's drawing off the screen (the black
    // round it may go off).
    static QPoint skinPanelPlacement(QSize screen, qreal zoom = 1.0);

    qreal zoom() const { return zoom_; }
    // Whether the skin, drawn at a zoom, lies wholly on the screen (the
    // black round it may not).
    bool zoomFits(qreal zoom) const;
    // Zooms to a step of zoom::kSteps when it fits; returns whether it did.
    bool setZoom(qreal zoom);

protected:
    void showEvent(QShowEvent* event) override;
    // The mouse's back and forward buttons anywhere in the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildSkin();
    void buildPanelButtons();
    void buildPageView();
    void buildSearchPanels();
    void buildAlphabetPanel();
    void buildHitCounts();
    void clearPage();
    void openFoundWord(QListView* list, HitListModel* hits);
    void openHit(const Hit& hit, const SearchResult& result);
    void findCrosswordWords(bool withForms);
    void connectHandlers();
    void connectKeys();
    // Sets a control's place at 1x, which every zoom scales.
    void placeControl(QWidget* widget, const QRect& rect);
    void applyZoom();
    void showHitCount(QLabel* count, QListView* list, const HitListModel* hits);
    void showSkin();
    void showHitCounts();  // each with its panel, once its list has a result
    void showReturnedPage(std::optional<Session::ReturnedPage> page);
    // Down in an edit box: the focus into its list, on the first row.
    void enterList(QListView* list);
    struct Placed {
        QWidget* widget;
        QRect rect;  // at 1x
    };
    std::vector<Placed> placed_;
    qreal zoom_ = 1.0;
    ZoomedPicture skin_;
    QStyle* scrollBarStyle_ = nullptr;  // the scroll bars' at a zoom
    QString appDirArgument_;
    bool shown_ = false;
};

}  // namespace slovar
