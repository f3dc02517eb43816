#pragma once
// The main window's private part: its controls, the session it shows and
// the hits of its two searches. Only the window's own sources and the tests'
// probe (tests/app/mainwindowprobe.h) include it.

#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "app/zoom.h"
#include "pages/qt/pagelisting.h"
#include "session/session.h"

class QLabel;

namespace slovar {

class ArticleSearchWindow;
class BalloonHint;
class EditBox;
class FindDialog;
class HitCount;
class HitListModel;
class ImageButton;
class InfoWindow;
class ListBox;
class RichEdit;

struct MainWindowPrivate {
    explicit MainWindowPrivate(const QString& appDir) : appDirArgument(appDir) {}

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
    EditBox* searchBox = nullptr;
    ListBox* searchHitList = nullptr;
    EditBox* patternBox = nullptr;
    ListBox* crosswordHitList = nullptr;
    HitCount* searchHitCount = nullptr;
    HitCount* crosswordHitCount = nullptr;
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

    // --- the window's own state ---
    struct Placed {
        QWidget* widget;
        QRect rect;  // at 1x
    };
    std::vector<Placed> placed;
    qreal zoom = 1.0;
    ZoomedPicture skin;
    QString appDirArgument;
    bool shown = false;
};

}  // namespace slovar
