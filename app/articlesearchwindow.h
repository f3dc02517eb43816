#pragma once
// The dictionary search window (Ctrl+Shift+F): full-text search over every
// article as the reader types, with an optional crossword pattern that keeps
// only the words that fit it (the clue search). Hits are listed best first,
// each headword with a snippet of its article; Enter or a double-click opens
// the article with its heading selected. A volume without a full-text index
// is indexed in a background thread the first time the window opens, its
// progress shown in the window; the window never waits for it.

#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "session/hit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QThread;

namespace slovar {

class ArticleHitModel;
class Session;

class ArticleSearchWindow : public QWidget {
    Q_OBJECT
public:
    using OpenHit = std::function<void(const Hit& hit, const SearchResult& result)>;
    ArticleSearchWindow(Session& session, OpenHit openHit, QWidget* parent);
    ~ArticleSearchWindow() override;

    // Shows the window (the first time beside the skin panel, after that
    // where it was) and puts the focus into the words; starts indexing the
    // volumes that have no index yet, and tells once of a volume's own
    // index found damaged.
    void showSearch();

    QLineEdit* wordsBox = nullptr;
    QLineEdit* patternBox = nullptr;
    QCheckBox* formsBox = nullptr;
    QLabel* statusLine = nullptr;
    QListView* hitList = nullptr;
    ArticleHitModel* hits = nullptr;

    // Searches what the boxes hold now and lists the hits.
    void search();
    // Opens the selected hit, or the first when none is selected.
    void openSelected();
    // Waits until the background indexing has ended (tests).
    void waitForIndexing();
    // Whether a volume is being indexed, or waits for it.
    bool indexing() const { return indexer_ != nullptr || !toIndex_.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startIndexing();
    void indexNext();
    void showStatus();
    // Where the window stands when first shown: beside the skin panel,
    // level with the page, on the side with more room, when it fits on the
    // screen; else below the page. It never covers the page's text where
    // the screen leaves room.
    QPoint firstPlace() const;

    Session& session_;
    OpenHit openHit_;
    std::vector<std::size_t> toIndex_;  // volumes waiting for their index
    QThread* indexer_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int indexedPercent_ = -1;  // the volume being indexed, -1: none
    std::size_t indexing_ = 0;
    QString problem_;
    std::set<std::string> told_;  // damaged indexes the user was told of
    QPoint dragFrom_;
    bool placed_ = false;
};

}  // namespace slovar
