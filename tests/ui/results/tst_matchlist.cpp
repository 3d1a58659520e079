// The result window: the threshold, the timer passes that move pending results
// into the list sorted by match, clearing, selection and Print Sample, names
// holding "|", placement beside the main window and release on close.
#include <QCheckBox>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTest>

#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "framework/ui/TestApplication.h"
#include "framework/ui/Timer.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

QStringList column(const MatchListBox *list, int c)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells << list->Cell(row, c);
    return cells;
}

} // namespace

class tst_matchlist : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAndList();
    void threshold_data();
    void threshold();
    void passMovesNewResultsSorted();
    void realTimerListsFirstResult();
    void clearListKeepsOnlyResultsNotYetMoved();
    void namesWithBarStayWhole();
    void selectionEnablesPrintSample();
    void placedBesideMainWindow();
    void closingDropsPendingResults();

private:
    std::unique_ptr<test::AppFolderScope> m_folder;
    std::unique_ptr<ScriptedDialogScope> m_dialogs; // any dialog here is unexpected
};

void tst_matchlist::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_dialogs = std::make_unique<ScriptedDialogScope>();
    test::cleanMainWindow();
}

void tst_matchlist::cleanup()
{
    test::closeResultWindow();
    QCOMPARE((*m_dialogs)->unexpectedDialogs(), 0);
    m_dialogs.reset();
    m_folder.reset();
}

void tst_matchlist::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void tst_matchlist::windowAndList()
{
    MatchList *w = MatchList::instance();
    QCOMPARE(w->windowTitle(), QStringLiteral("Matching Fonts"));
    QCOMPARE(w->frame(), Window::Frame::Floating);
    QCOMPARE(w->Width(), 300);
    QCOMPARE(w->Height(), 300);
    QVERIFY(w->isVisible());
    QCOMPARE(w->ListBox1->columnCount(), 2);
    QCOMPARE(w->ListBox1->headerItem()->text(0), QStringLiteral("Font"));
    QCOMPARE(w->ListBox1->headerItem()->text(1), QStringLiteral("Match"));
    QCOMPARE(w->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(w->ListBox1->geometry(), QRect(20, 14, 260, 266));
    // The font column takes three quarters of the list's width.
    const int viewport = w->ListBox1->viewport()->width();
    QCOMPARE(w->ListBox1->columnWidth(0), int(viewport * 0.75));
    QCOMPARE(w->Timer1->Mode(), int(Timer::kModeMultiple));
    QCOMPARE(w->Timer1->Period(), 1000);
}

void tst_matchlist::threshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<float>("match");
    QTest::addColumn<bool>("listed");
    QTest::newRow("exactly at the threshold") << 85 << 85.0f << true;
    QTest::newRow("0.1 below it") << 85 << 84.9f << false;
    QTest::newRow("above it") << 85 << 99.9f << true;
    QTest::newRow("threshold 0 takes 0") << 0 << 0.0f << true;
}

void tst_matchlist::threshold()
{
    QFETCH(int, threshold);
    QFETCH(float, match);
    QFETCH(bool, listed);
    AppGlobals::gMatchThreshold = threshold;
    MatchList *w = MatchList::instance();
    w->addFont(QStringLiteral("Times"), match);
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->ListCount(), listed ? 1 : 0);
}

void tst_matchlist::passMovesNewResultsSorted()
{
    MatchList *w = MatchList::instance();
    w->addFont(QStringLiteral("Low"), 7.04f);
    w->addFont(QStringLiteral("High"), 95.5f);
    w->addFont(QStringLiteral("Middle"), 80.25f);
    QCOMPARE(w->ListBox1->ListCount(), 0); // pending until the next pass
    w->Timer1_Action();
    QCOMPARE(column(w->ListBox1, 0), (QStringList{"High", "Middle", "Low"}));
    QCOMPARE(column(w->ListBox1, 1), (QStringList{"95.5%", "80.3%", "07.0%"}));
    QCOMPARE(w->shownCount(), 3);

    // A result reported after a pass is sorted into place at the next one.
    w->addFont(QStringLiteral("Later"), 90.0f);
    w->Timer1_Action();
    QCOMPARE(column(w->ListBox1, 0), (QStringList{"High", "Later", "Middle", "Low"}));
    // A pass with nothing new changes nothing.
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->ListCount(), 4);
    QCOMPARE(w->shownCount(), 4);
}

void tst_matchlist::realTimerListsFirstResult()
{
    MatchList *w = MatchList::instance();
    w->addFont(QStringLiteral("Times"), 99.9f);
    QTRY_COMPARE_WITH_TIMEOUT(w->ListBox1->ListCount(), 1, 5000);
    QCOMPARE(w->ListBox1->Cell(0, 1), QStringLiteral("99.9%"));
}

void tst_matchlist::clearListKeepsOnlyResultsNotYetMoved()
{
    MatchList *w = MatchList::instance();
    w->addFont(QStringLiteral("A"), 50.0f);
    w->addFont(QStringLiteral("B"), 60.0f);
    w->Timer1_Action();
    w->addFont(QStringLiteral("C"), 70.0f); // after the pass: not moved yet
    w->clearList();
    QCOMPARE(w->ListBox1->ListCount(), 0);
    // What was moved is gone for good (a window kept open over many runs
    // would otherwise hold them all); what was not waits for the next pass.
    QCOMPARE(w->pendingResults().size(), 1);
    QCOMPARE(w->shownCount(), 0);
    w->addFont(QStringLiteral("D"), 40.0f);
    w->Timer1_Action();
    QCOMPARE(column(w->ListBox1, 0), (QStringList{"C", "D"}));
    w->clearList();
    QVERIFY(w->pendingResults().isEmpty());
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->ListCount(), 0);
}

void tst_matchlist::namesWithBarStayWhole()
{
    MatchList *w = MatchList::instance();
    w->addFont(QStringLiteral("Times: |"), 42.0f);
    w->addFont(QStringLiteral("Times: A"), 43.0f);
    w->Timer1_Action();
    QCOMPARE(column(w->ListBox1, 0), (QStringList{"Times: A", "Times: |"}));
    QCOMPARE(column(w->ListBox1, 1), (QStringList{"43.0%", "42.0%"}));
}

void tst_matchlist::selectionEnablesPrintSample()
{
    MainWindow *main = MainWindow::instance();
    main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    MenuItem *print = FilePrintSample();
    QVERIFY(print);
    MatchList *w = MatchList::instance();
    w->matchChar = QStringLiteral("g");
    w->addFont(QStringLiteral("DejaVu Sans"), 99.9f);
    w->addFont(QStringLiteral("DejaVu Serif"), 80.0f);
    w->addFont(QStringLiteral("Liberation Mono"), 60.0f);
    w->Timer1_Action();

    w->ListBox1->setListIndex(2);
    QVERIFY(print->Enabled());
    w->ListBox1->setListIndex(-1);
    QVERIFY(!print->Enabled());

    // Two rows: Print Sample on, no sample drawn.
    main->SampleCanvas->SetPoster(nullptr);
    QAbstractItemModel *model = w->ListBox1->model();
    w->ListBox1->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(2, 1)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(w->ListBox1->SelCount(), 2);
    QVERIFY(print->Enabled());
    QVERIFY(!main->SampleCanvas->BufferPic);

    // One row: its sample is drawn.
    w->ListBox1->setListIndex(0);
    QCOMPARE(w->ListBox1->SelCount(), 1);
    QVERIFY(print->Enabled());
    QVERIFY(main->SampleCanvas->BufferPic);

    // A pass that sorts a better result in above it keeps the selected font
    // selected, without rendering its sample again.
    main->SampleCanvas->SetPoster(nullptr);
    w->addFont(QStringLiteral("Top"), 99.99f);
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->Cell(0, 0), QStringLiteral("Top"));
    QCOMPARE(w->ListBox1->ListIndex(), 1);
    QCOMPARE(w->ListBox1->SelCount(), 1);
    QVERIFY(!main->SampleCanvas->BufferPic);

    // The list emptied: nothing selected, Print Sample off.
    w->clearList();
    QVERIFY(!print->Enabled());
}

void tst_matchlist::placedBesideMainWindow()
{
    MainWindow *main = MainWindow::instance();
    main->setLeft(50);
    main->setTop(150);
    QCoreApplication::processEvents();
    // The new window opens at the default place, over or left of the main window.
    MatchList *w = MatchList::instance();
    QCOMPARE(w->Left(), main->Left() + main->Width() + 12);
    QCOMPARE(w->Top(), main->Top());
}

void tst_matchlist::closingDropsPendingResults()
{
    MatchList *w = MatchList::instance();
    w->matchChar = QStringLiteral("g");
    w->addFont(QStringLiteral("A"), 50.0f);
    w->Timer1_Action();
    w->addFont(QStringLiteral("B"), 60.0f);
    test::closeResultWindow();
    QVERIFY(!hasImplicitInstance<MatchList>());

    MatchList *fresh = MatchList::instance();
    QVERIFY(fresh->pendingResults().isEmpty());
    QCOMPARE(fresh->shownCount(), 0);
    QVERIFY(fresh->matchChar.isEmpty());
    QCOMPARE(fresh->ListBox1->ListCount(), 0);
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_matchlist)
#include "tst_matchlist.moc"
