#pragma once
// The main window: a borderless, maximized, black window with the skin panel
// in its middle. Each handler is named after what it does (onCrosswordFind,
// onPageBack) and is a few lines that ask the session (session.h) and show
// what it returns; the window keeps no dictionary state. Its controls and its
// session are its own (mainwindowprivate.h); what others may do with it is
// below. The whole window zooms (zoom.h): every control has its place at 1x,
// and each window and control follows the zoom the window signals.

#include <QWidget>
#include <memory>
#include <string>

#include "assets/skinlayout.h"

class QListView;

namespace slovar {

struct MainWindowPrivate;
struct Hit;
struct SearchResult;
class HitListModel;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // appDir: the folder that holds text/ and data/, with its trailing '/';
    // empty means the running executable's folder (tests pass a fixture).
    explicit MainWindow(const QString& appDir = QString(), QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kSkinPanelWidth = skinlayout::kSkinPanel.width;
    static constexpr int kSkinPanelHeight = skinlayout::kSkinPanel.height;
    // The skin panel's place on a screen: trunc(W * 0.5 - 803 * 0.5), trunc(H * 0.5 - 547 * 0.5).
    // Zoomed, the same with the panel's size times the zoom, moved back where
    // that would leave part of the skin's drawing off the screen (the black
    // round it may go off).
    static QPoint skinPanelPlacement(QSize screen, qreal zoom = 1.0);

    qreal zoom() const;
    // Whether the skin, drawn at a zoom, lies wholly on the screen (the
    // black round it may not).
    bool zoomFits(qreal zoom) const;
    // Zooms to a step of zoom::kSteps when it fits; returns whether it did.
    bool setZoom(qreal zoom);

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
    // The zoom changed (a key, or setZoom). Every window and zoomed control
    // follows it (zoom::follow); main() keeps it in the user's settings.
    void zoomChanged(qreal zoom);

protected:
    void showEvent(QShowEvent* event) override;
    // The mouse's back and forward buttons anywhere in the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' one way inside: tests/app/mainwindowprobe.h.
    friend class MainWindowProbe;

    // Page load of a bare file name, with or without clearing the viewer first.
    void loadPage(const std::string& file, bool clearing);
    void buildControls();
    void buildSkin();
    void buildPanelButtons();
    void buildPageView();
    void buildSearchPanels();
    void buildAlphabetPanel();
    void buildHitCounts();
    void buildHitLists();
    void clearPage();
    void openFoundWord(QListView* list, HitListModel* hits);
    void openHit(const Hit& hit, const SearchResult& result);
    void findCrosswordWords(bool withForms);
    void connectHandlers();
    void connectCommandKeys();
    void connectLetterKeys();
    void connectListKeys();
    // Sets a control's place at 1x, which every zoom scales.
    void placeControl(QWidget* widget, const QRect& rect);
    // The window's own part of a zoom: its font, the places of its controls
    // and the skin.
    void layOut(qreal zoom);
    // The page's: its place, frame, scroll bars and text, on the line read.
    void zoomPageView(qreal zoom);
    void showSkin();
    void showHitCounts();  // each with its panel, once its list has a result
    // Down in an edit box: the focus into its list, on the first row.
    void enterList(QListView* list);

    std::unique_ptr<MainWindowPrivate> d;
};

}  // namespace slovar
