// The dictionary search window driven through its keys, over a small
// dictionary without a full-text index: it is indexed in the background on
// first use, words are found in their forms, a pattern narrows the hits to
// the words that fit, and Enter opens the article at its heading. The
// window stands clear of the page and stays where it is put, counts every
// match though it lists the best, and tells once of a damaged index.
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include <QLabel>

#include "app/articlehitmodel.h"
#include "app/articlesearchwindow.h"
#include "app/errorbox.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"
#include "app/mainwindow.h"
#include "app/richedit.h"
#include "tests/viewer/viewerfixture.h"

using namespace viewertest;
using slovar::ArticleSearchWindow;
using slovar::MainWindow;

// Qt Test calls init before and cleanup after each test slot, so every test starts with a new
// folder and main window.
class ArticleSearchTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so all the tests share one cache, while the folder and the
    // form are made anew.
    QTemporaryDir cache_;
    // Stands before form_, so that if both are still set at the end the window is destroyed before
    // the files it reads.
    std::unique_ptr<ViewerDictionaryFolder> folder_;
    std::unique_ptr<MainWindow> form_;

    // Reads the words from the model in list order, so no painting is needed before a check.
    QStringList headwords() const {
        QStringList out;
        for (int i = 0; i < window()->hits->count(); ++i)
            out << window()->hits->index(i).data(slovar::ArticleHitModel::HeadwordRole).toString();
        return out;
    }
    // Asked of form_ each time, since a pointer kept across reopenOn would belong to a window
    // already destroyed.
    ArticleSearchWindow* window() const { return form_->articleSearchWindow; }
    void openWindow() {
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window() != nullptr && window()->isVisible());
        // Indexing runs in the background. Without the wait, a query typed next could be answered
        // before the index is ready.
        window()->waitForIndexing();
    }
    // Replaces dictionary and window together. The old form goes first, while its folder still
    // exists. The folder is taken by value, so a caller may also hand over folder_ itself and have
    // the same dictionary opened again.
    void reopenOn(std::unique_ptr<ViewerDictionaryFolder> folder) {
        form_.reset();
        folder_ = std::move(folder);
        form_ = std::make_unique<MainWindow>(folder_->appDir());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // The error hook is a lambda that captures nothing, so it cannot reach a member and writes
    // here instead. The list outlives a test and has to be cleared before use.
    static QStringList& toldOf() {
        static QStringList messages;
        return messages;
    }

private slots:
    void init() {
        // Set before the window is made, so that the index goes to the temporary folder and not to
        // the user's own cache.
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
        folder_ = std::make_unique<ViewerDictionaryFolder>();
        folder_->addPage(QStringLiteral("0010.rtf"), {QStringLiteral("А")});
        folder_->addPage(QStringLiteral("0050.rtf"), {QStringLiteral("ДУБ — большое дерево с крепкой древесиной.")});
        folder_->addPage(QStringLiteral("0120.rtf"), {QStringLiteral("ЛИПА — лиственное дерево.")});
        // Two articles on one page: opening a hit must select the right heading, not only show the
        // right page.
        folder_->addPage(QStringLiteral("0170.rtf"),
                         {QStringLiteral("РЕКА — большой поток воды."), QStringLiteral("РУЧЕЙ — малая река.")});
        folder_->setIndex({
            {QStringLiteral("ДУБ"), QStringLiteral("ДУБ"), QStringLiteral("0050")},
            {QStringLiteral("ЛИПА"), QStringLiteral("ЛИПА"), QStringLiteral("0120")},
            {QStringLiteral("РЕКА"), QStringLiteral("РЕКА"), QStringLiteral("0170")},
            {QStringLiteral("РУЧЕЙ"), QStringLiteral("РУЧЕЙ"), QStringLiteral("0170")},
        });
        form_ = std::make_unique<MainWindow>(folder_->appDir());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void cleanup() {
        // The form first, as it may still be using the folder.
        form_.reset();
        folder_.reset();
    }

    void searchesByMeaningThroughItsKeys() {
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window() != nullptr);
        QVERIFY(window()->isVisible());
        window()->waitForIndexing();
        QCOMPARE(QApplication::focusWidget(), window()->wordsBox);

        window()->wordsBox->setText(QStringLiteral("деревья"));  // a form of дерево
        // Checked straight after setText with no wait, so the list has to be up to date as soon as
        // the words change.
        QCOMPARE(headwords().size(), 2);
        QVERIFY(headwords().contains(QStringLiteral("ДУБ")) && headwords().contains(QStringLiteral("ЛИПА")));

        // The clue search: only the words of four letters.
        QTest::keyClick(window()->wordsBox, Qt::Key_Tab);
        QTest::keyClicks(window()->patternBox, QStringLiteral("++++"));
        // ДУБ has three letters and drops out. РЕКА has four but says nothing of a tree, so ЛИПА
        // alone meets both boxes.
        QCOMPARE(headwords(), QStringList{QStringLiteral("ЛИПА")});

        // Enter opens the first hit with its heading selected.
        QTest::keyClick(window()->patternBox, Qt::Key_Return);
        QCOMPARE(form_->session.currentPage(), std::string("0120.rtf"));
        QCOMPARE(form_->pageView->textCursor().selectedText(), QStringLiteral("ЛИПА"));

        // A phrase; Down moves into the list, Enter opens the selected hit.
        window()->patternBox->clear();
        // The pattern box was cleared first, since its four signs would shut out the five letters
        // of РУЧЕЙ. The quotation marks ask for the two words side by side, as only that article
        // has them.
        window()->wordsBox->setText(QStringLiteral("\"малая река\""));
        QCOMPARE(headwords(), QStringList{QStringLiteral("РУЧЕЙ")});
        QTest::keyClick(window()->wordsBox, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window()->hitList);
        QTest::keyClick(window()->hitList, Qt::Key_Return);
        // РЕКА stands earlier on the same page, so this selection proves that the hit's own
        // heading was looked up.
        QCOMPARE(form_->pageView->textCursor().selectedText(), QStringLiteral("РУЧЕЙ"));

        // Punctuation alone, or a very long query: no hits, no error.
        window()->wordsBox->setText(QStringLiteral("!!! ..."));
        QCOMPARE(window()->hits->count(), 0);
        window()->wordsBox->setText(QString(10000, QChar(u'я')));
        QCOMPARE(window()->hits->count(), 0);

        QTest::keyClick(window()->wordsBox, Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
    }

    void standsClearOfThePageAndStaysWhereItIsPut() {
        openWindow();
        // The view's corner is turned into screen coordinates, because the search window's frame
        // is given in those.
        const QRect page(form_->pageView->mapToGlobal(QPoint(0, 0)), form_->pageView->size());
        QVERIFY(!window()->frameGeometry().intersects(page));
        // A move by an odd amount, so that the place found after closing and reopening cannot be
        // the default one.
        const QPoint moved = window()->pos() + QPoint(-30, 40);
        window()->move(moved);
        QTest::keyClick(window()->wordsBox, Qt::Key_Escape);
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window()->pos(), moved);
    }

    void countsEveryMatchThoughItListsTheBest() {
        auto many = std::make_unique<ViewerDictionaryFolder>();
        QList<Entry> entries;
        QStringList paragraphs;
        // 130 articles that all hold the word, more than the 100 the list shows, so that list
        // length and total must differ.
        for (int k = 0; k < 130; ++k) {
            const QString heading = QStringLiteral("СЛОВО%1").arg(k);
            entries.append({heading, heading, QStringLiteral("0010")});
            paragraphs << heading + QStringLiteral(" — большое дерево номер %1.").arg(k);
        }
        many->addPage(QStringLiteral("0010.rtf"), paragraphs);
        many->setIndex(entries);
        // init has already opened a window on the small dictionary, so this one takes its place.
        reopenOn(std::move(many));
        openWindow();
        window()->wordsBox->setText(QStringLiteral("дерево"));
        QCOMPARE(window()->hits->count(), 100);
        QCOMPARE(window()->statusLine->text(), QStringLiteral("Найдено: 130"));
    }

    void tellsOfADamagedIndexOnceAndSearchesTheCache() {
        // The importer's index, then a byte of its texts lost.
        const std::string inVolume = folder_->appDir().toStdString() + "text/fulltext/";
        {
            // The inner block destroys the writer before the file is cut, so nothing it still
            // holds can be written afterwards.
            slovar::fulltext::FullTextIndexWriter writer(inVolume);
            writer.addArticle(0, "ДУБ", "ДУБ — большое дерево.");
            // The key is worked out from this same folder, so the index belongs to the dictionary
            // and the lost byte is all that is wrong with it.
            writer.setSourceKey(slovar::fulltext::volumeSourceKey(folder_->appDir().toStdString()));
            writer.commit();
        }
        std::filesystem::resize_file(inVolume + "articles.dat",
                                     std::filesystem::file_size(inVolume + "articles.dat") - 1);
        toldOf().clear();
        // Installed before the dictionary is reopened, so that no message is missed. The hook that
        // was there is kept and put back below.
        const slovar::ErrorBoxHook previous =
            slovar::setErrorBoxHook([](const QString&, const QString& text) { toldOf() << text; });
        reopenOn(std::move(folder_));
        openWindow();
        // Closes and opens the window again: a second report would make the count below 2.
        QTest::keyClick(window()->wordsBox, Qt::Key_Escape);
        openWindow();
        slovar::setErrorBoxHook(previous);
        QCOMPARE(toldOf().size(), 1);
        QVERIFY2(toldOf().front().contains(QString::fromStdString(inVolume)), qPrintable(toldOf().front()));
        window()->wordsBox->setText(QStringLiteral("деревья"));
        // The damaged index was written with ДУБ alone. Two hits, ДУБ and ЛИПА, can come only from
        // the index newly made in the cache.
        QCOMPARE(window()->hits->count(), 2);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the code moc
// makes for it has to be included after it.
QTEST_MAIN(ArticleSearchTest)
#include "articlesearch_test.moc"
