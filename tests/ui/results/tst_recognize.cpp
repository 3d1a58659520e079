// The identification run over the real installed families: ranking, status
// lines, the end state, the preliminary checks and their messages, the stop
// key, a picture opened during a run, symbol mode, the bad-font list and
// continuing a crashed run.
#include <algorithm>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/PictureRoutines.h"
#include "engine/window/run/ContinueLastRun.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/Beep.h"
#include "framework/ui/TestApplication.h"
#include "framework/ui/Timer.h"
#include "support/PictureCompare.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;
using namespace Qt::StringLiterals;

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");
// A picture so large that one family in symbol mode takes well over a second,
// also in a release build on a fast machine.
constexpr int kLongFamilyWidth = 880;
constexpr int kLongFamilyHeight = 1100;

// The pending results' names, as the result window holds them.
QStringList pendingNames(const MatchList *w)
{
    QStringList names;
    for (const QString &entry : w->pendingResults())
        names << entry.left(entry.lastIndexOf(QLatin1Char('|')));
    return names;
}

// Every installed family except keep, so a run works on keep alone.
QStringList allFamiliesBut(const QString &keep)
{
    QStringList others = Identify::buildFamilyList();
    others.removeAll(keep);
    return others;
}

// The sample of family's rendering of ch that selecting a result shows
// beside a width x height picture.
PicturePtr expectedSample(const QString &family, const QString &ch, int width, int height)
{
    namespace PR = PictureRoutines;
    const PicturePtr sample =
        PR::squish(PR::TrimPicture(PR::RenderText(width, height, family, ch, false, 2, 1.0f)), width, height);
    PR::Threshold(PR::Grayscale(sample), 128);
    return sample;
}

// A picture in which no row holds more than 10 black pixels.
PicturePtr faintPicture()
{
    const PicturePtr p = NewPicture(30, 30, 32);
    for (int x = 0; x < 30; x += 3)
        p->image().setPixel(x, 15, 0xFF000000);
    return p;
}

} // namespace

class tst_recognize : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void ownFamilyRanksFirst();
    void statusLineWhileRunning();
    void firstRowSelectedWithThisRunsCharacter();
    void rowSelectedDuringRunShowsThisRunsCharacter();
    void symbolModeKeptWhileRunning();
    void singleRowSelectedWithItsSample_data();
    void singleRowSelectedWithItsSample();
    void noPictureCancelledBeeps();
    void emptyCharacter();
    void missingFontFolder();
    void lowContrastCancel();
    void lowContrastContinue();
    void stopKeyEndsAfterCurrentFamily();
    void pictureOpenedDuringRunStopsIt();
    void picturePastedDuringRunStopsIt();
    void eventsPassBetweenTheCodesOfAFamily();
    void commandActedOnWhileALongFamilyWorks();
    void closedResultWindowComesBackWithLaterResults_data();
    void closedResultWindowComesBackWithLaterResults();
    void symbolModeRendersAllCodes();
    void resultWindowKeptOpenHoldsTheLastRunOnly();
    void badFontsAreSkipped();
    void resumeListGoneAfterRun();
    void continueLastRun();

private:
    MainWindow *m_main = nullptr;
    std::unique_ptr<test::RunCase> m_case;
};

void tst_recognize::init()
{
    m_case = std::make_unique<test::RunCase>();
    m_main = m_case->main;
}

void tst_recognize::cleanup()
{
    RunEventPoints::setIntervalMs(RunEventPoints::kDefaultIntervalMs);
    const QString left = m_case->leftovers();
    m_case.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void tst_recognize::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void tst_recognize::ownFamilyRanksFirst()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    const int beeps = beepCount();
    m_main->RecogBtn_Action();

    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    QCOMPARE(beepCount(), beeps + 1);
    QVERIFY(m_main->EditField1->text().isEmpty());
    QVERIFY(m_main->EditField1->isEnabled());
    QVERIFY(!m_main->RecogBtn->isEnabled());
    QVERIFY(!AppGlobals::gFontsLoaded); // no font folder, so none to count as activated
    QVERIFY(hasImplicitInstance<MatchList>());
    MatchList *w = MatchList::instance();
    QVERIFY(w->isVisible());
    QCOMPARE(w->matchChar, QStringLiteral("g"));

    // Threshold 0: every family that renders the character is reported once.
    const QStringList families = Identify::buildFamilyList();
    QVERIFY(w->pendingResults().size() > 10);
    QVERIFY(w->pendingResults().size() <= families.size());
    QCOMPARE(pendingNames(w).removeDuplicates(), 0);

    // The run ends before the list's first timer pass, yet every result is
    // listed and the best one is selected, with its sample beside the picture.
    MatchListBox *list = w->ListBox1;
    QCOMPARE(list->ListCount(), int(w->pendingResults().size()));
    QCOMPARE(list->Cell(0, 0), kDejaVu);
    QCOMPARE(list->Cell(0, 1), QStringLiteral("99.9%"));
    QCOMPARE(list->ListIndex(), 0);
    QVERIFY(m_main->SampleCanvas->BufferPic);
    for (int row = 1; row < list->ListCount(); ++row) {
        QVERIFY2(list->CellNumber(row - 1, 1) >= list->CellNumber(row, 1), "sorted by match, highest first");
        QVERIFY(list->CellNumber(row, 1) < 99.9);
    }
}

void tst_recognize::statusLineWhileRunning()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    const QStringList families = Identify::buildFamilyList();
    const int n = int(families.size()) - 1;

    // Seen from the event processing before the first family.
    QString seen;
    bool fieldEnabled = true;
    bool buttonEnabled = true;
    bool running = false;
    QTimer::singleShot(0, m_main, [&] {
        seen = m_main->statustext->text();
        fieldEnabled = m_main->EditField1->isEnabled();
        buttonEnabled = m_main->RecogBtn->isEnabled();
        running = m_main->isRunning();
    });
    m_main->_FontRecognize_Action();

    QCOMPARE(seen, QStringLiteral("Complete: 0%     0 of %1\n%2").arg(n).arg(families.first()));
    QVERIFY(!fieldEnabled);
    QVERIFY(!buttonEnabled);
    QVERIFY(running);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
}

void tst_recognize::firstRowSelectedWithThisRunsCharacter()
{
    // A result of an earlier run ("a") still waits when this run starts; the
    // timer lists it during the run, so the run ends by selecting it, and its
    // sample shows this run's character.
    MatchList *w = MatchList::instance();
    w->matchChar = QStringLiteral("a");
    w->addFont(kDejaVu, 99.9f);
    w->Timer1->setPeriod(0);
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->SampleCanvas->SetPoster(nullptr);

    m_main->_FontRecognize_Action();

    QCOMPARE(w->matchChar, QStringLiteral("g"));
    QVERIFY(w->ListBox1->isEnabled());
    QCOMPARE(w->ListBox1->ListIndex(), 0);
    QCOMPARE(w->ListBox1->SelCount(), 1);
    const PicturePtr sample = m_main->SampleCanvas->BufferPic;
    QVERIFY(sample);
    GN_COMPARE_PICTURES(sample, expectedSample(kDejaVu, QStringLiteral("g"), 40, 50));
}

void tst_recognize::singleRowSelectedWithItsSample_data()
{
    QTest::addColumn<QStringList>("badFonts");
    QTest::addColumn<int>("threshold");
    QTest::newRow("one-family-left") << allFamiliesBut(kDejaVu) << 0;
    QTest::newRow("one-family-reaches-threshold") << QStringList() << 99;
}

void tst_recognize::singleRowSelectedWithItsSample()
{
    // A run whose list ends with exactly one row selects that row too.
    QFETCH(QStringList, badFonts);
    QFETCH(int, threshold);
    Fonts::badfonts = badFonts;
    AppGlobals::gMatchThreshold = threshold;
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->SampleCanvas->SetPoster(nullptr);

    m_main->_FontRecognize_Action();

    MatchListBox *list = MatchList::instance()->ListBox1;
    QCOMPARE(list->ListCount(), 1);
    QCOMPARE(list->Cell(0, 0), kDejaVu);
    QCOMPARE(list->ListIndex(), 0);
    QCOMPARE(list->SelCount(), 1);
    const PicturePtr sample = m_main->SampleCanvas->BufferPic;
    QVERIFY(sample);
    GN_COMPARE_PICTURES(sample, expectedSample(kDejaVu, QStringLiteral("g"), 40, 50));
}

void tst_recognize::rowSelectedDuringRunShowsThisRunsCharacter()
{
    // The result window of an earlier run ("a") is reused; a row the user
    // selects while this run works shows this run's character.
    RunEventPoints::setIntervalMs(0);
    Fonts::badfonts = allFamiliesBut(kDejaVu);
    MatchList *w = MatchList::instance();
    w->matchChar = QStringLiteral("a");
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->SymbolModeCB->setChecked(false);
    m_main->SampleCanvas->SetPoster(nullptr);
    PicturePtr sampleDuringRun;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        if (!m_main->isRunning() || w->pendingResults().isEmpty())
            return;
        user.stop();
        w->Timer1_Action();
        w->ListBox1->setListIndex(0);
        sampleDuringRun = m_main->SampleCanvas->BufferPic;
    });
    user.start(0);

    m_main->_FontRecognize_Action();
    user.stop();

    QVERIFY(sampleDuringRun);
    namespace PR = PictureRoutines;
    const PicturePtr expected =
        PR::squish(PR::TrimPicture(PR::RenderText(40, 50, kDejaVu, QStringLiteral("g"), false, 2, 1.0f)), 40, 50);
    PR::Threshold(PR::Grayscale(expected), 128);
    GN_COMPARE_PICTURES(sampleDuringRun, expected);
}

void tst_recognize::symbolModeKeptWhileRunning()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    bool changeableWhileRunning = true;
    QTimer::singleShot(0, m_main, [&] { changeableWhileRunning = m_main->SymbolModeCB->isEnabled(); });

    m_main->_FontRecognize_Action();

    QVERIFY(!changeableWhileRunning);
    QVERIFY(m_main->SymbolModeCB->isEnabled());
}

void tst_recognize::noPictureCancelledBeeps()
{
    m_main->EditField1->setText(QStringLiteral("g"));
    MatchList::instance(); // open: the open-dialog road closes it
    m_case->dialogs->answerOpenFile(QString());
    const int beeps = beepCount();

    m_main->_FontRecognize_Action();

    QCOMPARE(beepCount(), beeps + 1);
    QCOMPARE(m_case->dialogs->requests().size(), 1);
    QCOMPARE(m_case->dialogs->requests().first().kind, ScriptedDialogHost::Kind::OpenFile);
    QVERIFY(!hasImplicitInstance<MatchList>());
    QVERIFY(!m_main->scannedpic());
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
}

void tst_recognize::emptyCharacter()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->statustext->setText(QStringLiteral("before"));
    m_case->dialogs->answerMsgBox(kAnswerOk);
    m_case->dialogs->answerMsgBox(kAnswerOk);

    m_main->_FontRecognize_Action();
    // The run flag is clear again: a second Identify is accepted at once.
    m_main->_FontRecognize_Action();

    QCOMPARE(m_case->dialogs->requests().size(), 2);
    for (const ScriptedDialogHost::Request &request : m_case->dialogs->requests())
        QCOMPARE(request.text, QStringLiteral("You must enter a character to match to!"));
    QCOMPARE(m_main->statustext->text(), QStringLiteral("before"));
    QVERIFY(!hasImplicitInstance<MatchList>());
}

void tst_recognize::missingFontFolder()
{
    QTemporaryDir gone;
    AppGlobals::gFontFolder = FolderItem::fromPath(gone.path());
    gone.remove();
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_case->dialogs->answerMsgBox(kAnswerOk);

    m_main->_FontRecognize_Action();

    QCOMPARE(m_case->dialogs->requests().first().text,
             QStringLiteral("The specified font folder does not exist. Please check it and try again."));
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Loading Fonts...\n"));
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
    QVERIFY(m_main->EditField1->isEnabled());
    QVERIFY(!hasImplicitInstance<MatchList>());
}

void tst_recognize::lowContrastCancel()
{
    const PicturePtr faint = faintPicture();
    m_main->setScannedpic(faint);
    m_main->EditField1->setText(QStringLiteral("g"));
    m_case->dialogs->answerMessageDialog(DialogHost::MessageDialogAnswer::Cancel);

    m_main->_FontRecognize_Action();

    const ScriptedDialogHost::Request &dialog = m_case->dialogs->requests().first();
    QCOMPARE(dialog.kind, ScriptedDialogHost::Kind::MessageDialog);
    QCOMPARE(dialog.text,
             QStringLiteral("The picture you selected may not have enough contrast to get a good match."));
    QCOMPARE(dialog.explanation, QStringLiteral("Please make sure the background is light and the character is dark."));
    QCOMPARE(dialog.captions, (QStringList{"Continue", "Cancel"}));
    QCOMPARE(m_main->scannedpic(), faint);
    QVERIFY(!hasImplicitInstance<MatchList>());
}

void tst_recognize::lowContrastContinue()
{
    // Empty character: Continue, then the character message; the picture
    // comes back as a 32-bit copy of itself.
    const PicturePtr faint = faintPicture();
    m_main->setScannedpic(faint);
    m_case->dialogs->answerMessageDialog(DialogHost::MessageDialogAnswer::Action);
    m_case->dialogs->answerMsgBox(kAnswerOk);

    m_main->_FontRecognize_Action();

    QCOMPARE(m_case->dialogs->requests().size(), 2);
    QCOMPARE(m_case->dialogs->requests().at(1).text, QStringLiteral("You must enter a character to match to!"));
    QVERIFY(m_main->scannedpic());
    QVERIFY(m_main->scannedpic() != faint);
    QCOMPARE(m_main->scannedpic()->Depth(), 32);
    GN_COMPARE_PICTURES(m_main->scannedpic(), faint);
}

void tst_recognize::stopKeyEndsAfterCurrentFamily()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    const QStringList families = Identify::buildFamilyList();
    // Ctrl+. reaches the window at the run's event point before the first
    // family (a press between event points is tested on a real X server).
    QCoreApplication::postEvent(m_main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier,
                                                      QStringLiteral(".")));

    m_main->_FontRecognize_Action();

    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    QCOMPARE(pendingNames(MatchList::instance()), QStringList{families.first()});
}

void tst_recognize::pictureOpenedDuringRunStopsIt()
{
    const PicturePtr g = test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50);
    const QString file = m_case->folder.filePath(QStringLiteral("g.png"));
    QVERIFY(g->image().save(file));
    m_main->setScannedpic(g);
    m_main->EditField1->setText(QStringLiteral("g"));
    MatchList *before = nullptr;
    QTimer::singleShot(0, m_main, [&] {
        before = MatchList::instance();
        m_main->setScannedpic(m_main->openScan(FolderItem::fromPath(file)));
    });

    m_main->_FontRecognize_Action();

    // The run ended without scoring anything against the new picture and left
    // the new picture's proposal alone: no result window came back, the
    // character field holds the proposed letter and Identify can run on it.
    QVERIFY(before);
    QVERIFY(!hasImplicitInstance<MatchList>());
    QCOMPARE(m_main->statustext->text(), QString());
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
    QVERIFY(m_main->EditField1->isEnabled());
    QVERIFY(m_main->RecogBtn->isEnabled());
    QVERIFY(!m_main->isRunning());
    QVERIFY(!QFile::exists(GetFolderItem(QString())->Child(QString::fromLatin1(Fonts::kResumeListFileName))->AbsolutePath()));
}

void tst_recognize::picturePastedDuringRunStopsIt()
{
    const PicturePtr g = test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50);
    const PicturePtr r = test::renderedCharacter(QStringLiteral("Liberation Serif"), QStringLiteral("R"), 40, 50);
    m_main->setScannedpic(g);
    m_main->EditField1->setText(QStringLiteral("g"));
    MatchList *before = nullptr;
    // At the run's first event point, before any family is scored.
    QTimer::singleShot(0, m_main, [&] {
        before = MatchList::instance();
        QGuiApplication::clipboard()->setImage(r->image());
        m_main->_EditPaste_Action();
    });

    m_main->_FontRecognize_Action();

    // Nothing was scored against the pasted "R" and no list of the "g" run
    // stands beside it: the run ended as it does for an opened picture.
    QVERIFY(before);
    QVERIFY(!hasImplicitInstance<MatchList>());
    ImageClarifier clarifier;
    GN_COMPARE_PICTURES(m_main->scannedpic(), clarifier.ClarifyImage(PictureRoutines::copyPic(r)));
    QCOMPARE(m_main->statustext->text(), QString());
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
    QVERIFY(m_main->EditField1->isEnabled());
    QVERIFY(m_main->RecogBtn->isEnabled());
    QVERIFY(m_main->SymbolModeCB->isEnabled());
    QVERIFY(!m_main->isRunning());
    QVERIFY(!QFile::exists(m_case->folder.filePath(QStringLiteral("Glyphnote.list"))));
    QGuiApplication::clipboard()->clear();
}

void tst_recognize::eventsPassBetweenTheCodesOfAFamily()
{
    // Every quarter second in the program; here between every two codes, so
    // the test does not depend on how long a family takes.
    RunEventPoints::setIntervalMs(0);
    Fonts::badfonts = allFamiliesBut(kDejaVu);
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("x"));
    m_main->SymbolModeCB->setChecked(true);
    // How many results the family had given at each event point of the run.
    QList<qsizetype> resultsAtEventPoints;
    QTimer everyEventPoint;
    connect(&everyEventPoint, &QTimer::timeout, this, [&] {
        if (m_main->isRunning() && hasImplicitInstance<MatchList>())
            resultsAtEventPoints << MatchList::instance()->pendingResults().size();
    });
    everyEventPoint.start(0);

    m_main->_FontRecognize_Action();
    everyEventPoint.stop();

    const qsizetype all = MatchList::instance()->pendingResults().size();
    const bool midFamily = std::any_of(resultsAtEventPoints.begin(), resultsAtEventPoints.end(),
                                       [all](qsizetype n) { return n > 0 && n < all; });
    QVERIFY2(midFamily, "no events between the codes of the family");
    // Letting events through lost no code: the family is complete.
    QVERIFY(pendingNames(MatchList::instance()).contains(QStringLiteral("DejaVu Sans: A")));
}

void tst_recognize::commandActedOnWhileALongFamilyWorks()
{
    // The program's own interval between event points. One family in symbol
    // mode on a large picture takes well over a second, so a command posted
    // while it works must be acted on before it ends, at the next event point.
    QCOMPARE(RunEventPoints::intervalMs(), RunEventPoints::kDefaultIntervalMs);
    Fonts::badfonts = allFamiliesBut(kDejaVu);
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), kLongFamilyWidth, kLongFamilyHeight));
    m_main->EditField1->setText(QStringLiteral("x"));
    m_main->SymbolModeCB->setChecked(true);
    // At the first event point that finds the family named in the status
    // line, the command is posted; acted on, it notes where the run is.
    bool posted = false;
    QString familyActedIn;
    qsizetype resultsWhenActedOn = -1;
    const auto command = [&] {
        familyActedIn = m_main->statustext->text().section(QLatin1Char('\n'), 1);
        resultsWhenActedOn = hasImplicitInstance<MatchList>() ? MatchList::instance()->pendingResults().size() : 0;
    };
    QObject commandTarget; // a command not acted on goes with it
    QTimer everyEventPoint;
    connect(&everyEventPoint, &QTimer::timeout, this, [&] {
        if (posted || !m_main->isRunning() || !m_main->statustext->text().endsWith(u'\n' + kDejaVu))
            return;
        posted = true;
        QMetaObject::invokeMethod(&commandTarget, command, Qt::QueuedConnection);
    });
    everyEventPoint.start(0);

    m_main->_FontRecognize_Action();
    everyEventPoint.stop();

    QVERIFY(posted);
    // Acted on during the run, in that family, after it had given results and
    // before it had given them all.
    QCOMPARE(familyActedIn, kDejaVu);
    const qsizetype all = MatchList::instance()->pendingResults().size();
    QVERIFY2(resultsWhenActedOn > 0 && resultsWhenActedOn < all,
             qPrintable(u"%1 of %2 results"_s.arg(resultsWhenActedOn).arg(all)));
}

void tst_recognize::closedResultWindowComesBackWithLaterResults_data()
{
    QTest::addColumn<bool>("symbolMode");
    QTest::addColumn<QStringList>("badFonts");
    QTest::addColumn<QString>("closeAt");
    QTest::addColumn<QString>("bestAfterwards"); // empty: no window comes back
    QTest::newRow("between-families") << false << QStringList() << u"before DejaVu Sans"_s << kDejaVu;
    QTest::newRow("inside-a-family") << true << allFamiliesBut(kDejaVu) << u"first result"_s
                                     << u"DejaVu Sans: A"_s;
    // Nothing is reported after the close: the window stays closed.
    QTest::newRow("after-the-last-result") << false << allFamiliesBut(kDejaVu) << u"first result"_s << QString();
}

void tst_recognize::closedResultWindowComesBackWithLaterResults()
{
    QFETCH(bool, symbolMode);
    QFETCH(QStringList, badFonts);
    QFETCH(QString, closeAt);
    QFETCH(QString, bestAfterwards);
    RunEventPoints::setIntervalMs(0);
    Fonts::badfonts = badFonts;
    // Symbol mode renders every code whatever the field holds.
    const QString character = symbolMode ? u"x"_s : u"g"_s;
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, symbolMode ? u"A"_s : u"g"_s, 40, 50));
    m_main->EditField1->setText(character);
    m_main->SymbolModeCB->setChecked(symbolMode);
    const QStringList families = Identify::buildFamilyList();
    QVERIFY(families.indexOf(kDejaVu) > 0);
    QVERIFY(families.indexOf(kDejaVu) < families.size() - 1);
    // At every event point: the family the status line names. At the moment
    // the row names, the user closes the result window; at a later event
    // point, a window that came back is looked at.
    QStringList familiesSeen;
    bool closeDone = false;
    QPointer<MatchList> closed;
    QStringList namesClosed;
    QString characterOfTheNewWindow;
    QTimer everyEventPoint;
    connect(&everyEventPoint, &QTimer::timeout, this, [&] {
        if (!m_main->isRunning())
            return;
        familiesSeen << m_main->statustext->text().section(QLatin1Char('\n'), 1);
        if (!closeDone && hasImplicitInstance<MatchList>()) {
            MatchList *w = MatchList::instance();
            const bool now = closeAt == u"first result"_s ? !w->pendingResults().isEmpty()
                                                            : familiesSeen.last() == kDejaVu;
            if (now) {
                closeDone = true;
                closed = w;
                namesClosed = pendingNames(w);
                w->Close();
            }
        } else if (closeDone && hasImplicitInstance<MatchList>()) {
            characterOfTheNewWindow = MatchList::instance()->matchChar;
        }
    });
    everyEventPoint.start(0);

    m_main->_FontRecognize_Action();
    everyEventPoint.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY2(closeDone, "the result window was not closed");
    QVERIFY(closed.isNull()); // released when it closed
    // The run went on to its last family and ended as usual.
    QCOMPARE(familiesSeen.last(), families.last());
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    QVERIFY(m_main->EditField1->isEnabled());
    QVERIFY(m_main->SymbolModeCB->isEnabled());
    QVERIFY(!m_main->isRunning());
    QVERIFY(!QFile::exists(m_case->folder.filePath(QStringLiteral("Glyphnote.list"))));
    if (bestAfterwards.isEmpty()) {
        QVERIFY(!hasImplicitInstance<MatchList>());
        return;
    }
    // A new window, holding only what was reported after the close, its best
    // row selected and this run's character for its samples.
    QVERIFY(hasImplicitInstance<MatchList>());
    MatchList *w = MatchList::instance();
    QVERIFY(w->isVisible());
    const QStringList names = pendingNames(w);
    QVERIFY(names.contains(bestAfterwards));
    for (const QString &name : names)
        QVERIFY2(!namesClosed.contains(name), qPrintable(name));
    if (!symbolMode) {
        for (const QString &name : names)
            QVERIFY2(families.indexOf(name) >= families.indexOf(kDejaVu), qPrintable(name));
    }
    QCOMPARE(w->ListBox1->ListIndex(), 0);
    QCOMPARE(w->ListBox1->Cell(0, 0), bestAfterwards);
    QCOMPARE(w->matchChar, character);
    QCOMPARE(characterOfTheNewWindow, character);
}

void tst_recognize::symbolModeRendersAllCodes()
{
    Fonts::badfonts = allFamiliesBut(kDejaVu);
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("x"));
    m_main->SymbolModeCB->setChecked(true);

    m_main->_FontRecognize_Action();

    MatchList *w = MatchList::instance();
    const QStringList names = pendingNames(w);
    // Codes that draw no ink (controls, blanks) give no result; all others do.
    QVERIFY2(names.size() > 150 && names.size() <= 256, qPrintable(QString::number(names.size())));
    for (const QString &name : names)
        QVERIFY2(name.startsWith(kDejaVu + QStringLiteral(": ")), qPrintable(name));
    QVERIFY(names.contains(QStringLiteral("DejaVu Sans: A")));
    QVERIFY(names.contains(QStringLiteral("DejaVu Sans: |")));
    // Blanks: NUL, carriage return, space, no-break space.
    for (const char16_t blank : {u'\0', u'\r', u' ', u'\u00A0'})
        QVERIFY2(!names.contains(kDejaVu + QStringLiteral(": ") + QChar(blank)), qPrintable(QString::number(blank)));

    w->Timer1_Action();
    QCOMPARE(w->ListBox1->Cell(0, 0), QStringLiteral("DejaVu Sans: A"));
    QCOMPARE(w->ListBox1->Cell(0, 1), QStringLiteral("99.9%"));
    QVERIFY(w->ListBox1->findItems(QStringLiteral("DejaVu Sans: |"), Qt::MatchExactly).size() == 1);
}

void tst_recognize::resultWindowKeptOpenHoldsTheLastRunOnly()
{
    // Runs one after another with the result window left open: it holds the
    // results of the last run, not those of every run before it.
    Fonts::badfonts = allFamiliesBut(kDejaVu);
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("R"), 40, 50));
    m_main->SymbolModeCB->setChecked(true);
    QList<qsizetype> held;
    QList<int> listed;
    for (int run = 0; run < 3; ++run) {
        m_main->EditField1->setText(QStringLiteral("R"));
        m_main->_FontRecognize_Action();
        MatchList *w = MatchList::instance();
        w->Timer1_Action();
        held << w->pendingResults().size();
        listed << w->ListBox1->ListCount();
    }
    QVERIFY2(held.first() > 150, qPrintable(QString::number(held.first())));
    QCOMPARE(held, QList<qsizetype>(3, held.first()));
    QCOMPARE(listed, QList<int>(3, int(held.first())));
}

void tst_recognize::badFontsAreSkipped()
{
    Fonts::badfonts = QStringList{kDejaVu, QStringLiteral("Liberation Serif")};
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));

    m_main->_FontRecognize_Action();

    const QStringList names = pendingNames(MatchList::instance());
    QVERIFY(!names.contains(kDejaVu));
    QVERIFY(!names.contains(QStringLiteral("Liberation Serif")));
    QVERIFY(names.contains(QStringLiteral("DejaVu Serif")));
}

void tst_recognize::resumeListGoneAfterRun()
{
    const QString list = m_case->folder.filePath(QStringLiteral("Glyphnote.list"));
    QFile stale(list);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("Old|50\n");
    stale.close();
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));

    m_main->_FontRecognize_Action();

    QVERIFY(!QFile::exists(list));
    QVERIFY(!QFile::exists(m_case->folder.filePath(QStringLiteral("Glyphnote.log"))));
}

void tst_recognize::continueLastRun()
{
    const PicturePtr g = test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50);
    const QString file = m_case->folder.filePath(QStringLiteral("g.png"));
    QVERIFY(g->image().save(file));
    Fonts::lastfile = file;
    Fonts::lastletter = QStringLiteral("g");
    Glyphnote first;
    first.Name = QStringLiteral("Times");
    first.Match = 85.5f;
    Glyphnote second;
    second.Name = kDejaVu;
    second.Match = 99.9f;
    Fonts::fontlist = {first, second};

    QVERIFY(glyphnote::continueLastRun());

    QVERIFY(m_main->scannedpic());
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
    MatchList *w = MatchList::instance();
    QCOMPARE(w->matchChar, QStringLiteral("g"));
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->Cell(0, 0), kDejaVu);
    QCOMPARE(w->ListBox1->Cell(1, 0), QStringLiteral("Times"));
    QCOMPARE(w->ListBox1->Cell(1, 1), QStringLiteral("85.5%"));

    // Nothing saved: nothing happens.
    Fonts::lastfile.clear();
    Fonts::lastletter.clear();
    Fonts::fontlist.clear();
    QVERIFY(!glyphnote::continueLastRun());
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_recognize)
#include "tst_recognize.moc"
