// The dictionary search window driven through its keys, over a small
// dictionary without a full-text index: it is indexed in the background on
// first use, words are found in their forms, a pattern narrows the hits to
// the words that fit, and Enter opens the article at its heading.
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/articlehitmodel.h"
#include "app/articlesearchwindow.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/richedit.h"
#include "tests/viewer/viewerfixture.h"

using namespace viewertest;
using slovar::ArticleSearchWindow;
using slovar::MainWindow;
using slovar::inside;

class ArticleSearchTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir cache_;
    std::unique_ptr<ViewerDictionaryFolder> folder_;
    std::unique_ptr<MainWindow> form_;
    // The window's controls and session.
    slovar::MainWindowPrivate& in() const { return inside(*form_); }

    QStringList headwords() const {
        QStringList out;
        for (int i = 0; i < window()->hits->count(); ++i)
            out << window()->hits->index(i).data(slovar::ArticleHitModel::HeadwordRole).toString();
        return out;
    }
    ArticleSearchWindow* window() const { return in().articleSearchWindow; }

private slots:
    void init() {
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
        folder_ = std::make_unique<ViewerDictionaryFolder>();
        folder_->addPage(QStringLiteral("0010.rtf"), {QStringLiteral("А")});
        folder_->addPage(QStringLiteral("0050.rtf"), {QStringLiteral("ДУБ — большое дерево с крепкой древесиной.")});
        folder_->addPage(QStringLiteral("0120.rtf"), {QStringLiteral("ЛИПА — лиственное дерево.")});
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
        QCOMPARE(headwords().size(), 2);
        QVERIFY(headwords().contains(QStringLiteral("ДУБ")) && headwords().contains(QStringLiteral("ЛИПА")));

        // The clue search: only the words of four letters.
        QTest::keyClick(window()->wordsBox, Qt::Key_Tab);
        QTest::keyClicks(window()->patternBox, QStringLiteral("++++"));
        QCOMPARE(headwords(), QStringList{QStringLiteral("ЛИПА")});

        // Enter opens the first hit with its heading selected.
        QTest::keyClick(window()->patternBox, Qt::Key_Return);
        QCOMPARE(in().session.currentPage(), std::string("0120.rtf"));
        QCOMPARE(in().pageView->textCursor().selectedText(), QStringLiteral("ЛИПА"));

        // A phrase; Down moves into the list, Enter opens the selected hit.
        window()->patternBox->clear();
        window()->wordsBox->setText(QStringLiteral("\"малая река\""));
        QCOMPARE(headwords(), QStringList{QStringLiteral("РУЧЕЙ")});
        QTest::keyClick(window()->wordsBox, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window()->hitList);
        QTest::keyClick(window()->hitList, Qt::Key_Return);
        QCOMPARE(in().pageView->textCursor().selectedText(), QStringLiteral("РУЧЕЙ"));

        // Punctuation alone, or a very long query: no hits, no error.
        window()->wordsBox->setText(QStringLiteral("!!! ..."));
        QCOMPARE(window()->hits->count(), 0);
        window()->wordsBox->setText(QString(10000, QChar(u'я')));
        QCOMPARE(window()->hits->count(), 0);

        QTest::keyClick(window()->wordsBox, Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
    }
};

QTEST_MAIN(ArticleSearchTest)
#include "articlesearch_test.moc"
