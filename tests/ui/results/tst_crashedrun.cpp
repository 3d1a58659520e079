// A run that dies in the middle of a family, and the next start that continues
// where it left off. A child process (crashedrun_child) opens a picture file,
// or pastes a picture after opening another file, and identifies "A" in symbol
// mode; once its resume list holds results the test ends it with SIGSEGV, as a
// broken font would. The crash log must name the family at work, the file the
// picture came from (none for a pasted one) and the character; the resume
// list the results so far. The next start, answered Yes, lists those results
// with the picture they belong to, or with no picture for a pasted one. When
// that picture has moved away, a message names it and the rows stay until a
// picture opens.
#include <csignal>
#include <functional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/MenuBar1.h"
#include "engine/identify/CrashLog.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/ResumeListFormat.h"
#include "engine/window/run/ContinueLastRun.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/TestApplication.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");

// Every installed family except keep, so a run works on keep alone.
QStringList everyFamilyBut(const QString &keep)
{
    QStringList others = Identify::buildFamilyList();
    others.removeAll(keep);
    return others;
}

// Calls back for every window or control shown, as its Show event is sent.
class ShownWatch : public QObject
{
public:
    explicit ShownWatch(std::function<void(QObject *)> onShown)
        : m_onShown(std::move(onShown))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ShownWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShown(watched);
        return false;
    }

private:
    std::function<void(QObject *)> m_onShown;
};

QStringList lines(const QString &path)
{
    QString text = QString::fromUtf8(test::fileBytes(path));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The names the result window lists, pending ones moved in first.
QStringList listedNames()
{
    if (!hasImplicitInstance<MatchList>())
        return {};
    MatchList *results = MatchList::instance();
    results->Timer1_Action();
    QStringList names;
    for (int row = 0; row < results->ListBox1->ListCount(); ++row)
        names << results->ListBox1->Cell(row, 0);
    return names;
}

// The resume list as the next start reads it.
ResumeListFormat::Contents resumeList(const QString &path)
{
    return ResumeListFormat::read(lines(path));
}

} // namespace

class tst_crashedrun : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void armedOnlyWhileAFamilyIsAtWork();
    void rearmedAfterEveryEventPassInAFamily();
    void crashMidFamilyThenContinue_data();
    void crashMidFamilyThenContinue();
    void pictureGoneKeepsTheRowsUntilAPictureOpens();
};

void tst_crashedrun::cleanup()
{
    RunEventPoints::setIntervalMs(RunEventPoints::kDefaultIntervalMs);
    test::closeResultWindow();
    test::forgetLastRun();
}

void tst_crashedrun::armedOnlyWhileAFamilyIsAtWork()
{
    test::AppFolderScope folder;
    MainWindow *main = test::cleanMainWindow();
    main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    main->EditField1->setText(QStringLiteral("g"));
    QVERIFY(CrashLog::armedRecord().isEmpty());
    // At the run's event point before its first family no family is at work yet.
    QByteArray atFirstEventPoint = "not reached";
    QTimer::singleShot(0, main, [&] { atFirstEventPoint = CrashLog::armedRecord(); });
    main->_FontRecognize_Action();
    QCOMPARE(atFirstEventPoint, QByteArray());
    QCOMPARE(CrashLog::armedRecord(), QByteArray());
}

void tst_crashedrun::rearmedAfterEveryEventPassInAFamily()
{
    // Events pass between every two codes of the family. During each pass no
    // record is armed (a crash in event handling is no font's fault); after
    // it, the family's record is armed again for the codes still to come. The
    // result window, closed by the user at a pass in the middle of the family,
    // comes back with the next result: its showing happens while a later code
    // is scored, and sees what a crash there would log.
    test::AppFolderScope folder;
    MainWindow *main = test::cleanMainWindow();
    RunEventPoints::setIntervalMs(0);
    Fonts::badfonts = everyFamilyBut(kDejaVu);
    main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 40, 50));
    main->EditField1->setText(QStringLiteral("x"));
    main->SymbolModeCB->setChecked(true);
    QList<QByteArray> armedAtEventPoints;
    bool closed = false;
    QTimer everyEventPoint;
    connect(&everyEventPoint, &QTimer::timeout, this, [&] {
        if (!main->isRunning() || !hasImplicitInstance<MatchList>())
            return;
        armedAtEventPoints << CrashLog::armedRecord();
        if (!closed && !MatchList::instance()->pendingResults().isEmpty()) {
            closed = true;
            MatchList::instance()->Close();
        }
    });
    everyEventPoint.start(0);
    QByteArray armedWhileScoring = "not reached";
    ShownWatch shown([&](QObject *watched) {
        if (qobject_cast<MatchList *>(watched))
            armedWhileScoring = CrashLog::armedRecord();
    });

    main->_FontRecognize_Action();
    everyEventPoint.stop();

    QVERIFY(closed);
    QVERIFY(armedAtEventPoints.size() > 2);
    for (const QByteArray &armed : std::as_const(armedAtEventPoints))
        QCOMPARE(armed, QByteArray());
    QCOMPARE(armedWhileScoring, QByteArray("DejaVu Sans\n\nx\n"));
    QCOMPARE(CrashLog::armedRecord(), QByteArray());
}

void tst_crashedrun::crashMidFamilyThenContinue_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("picture from a file") << false;
    QTest::newRow("picture pasted over an opened file") << true;
}

void tst_crashedrun::crashMidFamilyThenContinue()
{
    QFETCH(bool, pasted);
    test::AppFolderScope folder;
    const QString picture = folder.filePath(QStringLiteral("A.png"));
    QVERIFY(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 120, 160)->image().save(picture));
    const QString opened = folder.filePath(QStringLiteral("earlier-B.png"));
    QVERIFY(test::renderedCharacter(kDejaVu, QStringLiteral("B"), 120, 160)->image().save(opened));
    const QString log = folder.filePath(QString::fromLatin1(Fonts::kCrashLogFileName));
    const QString list = folder.filePath(QString::fromLatin1(Fonts::kResumeListFileName));

    // The crash must come while a family is at work. A signal that lands
    // between two families, or while the run lets events through, rightly
    // leaves no crash log (no font is to blame): then the run is crashed again.
    QStringList record;
    for (int attempt = 1; attempt <= 10 && record.isEmpty(); ++attempt) {
        QFile::remove(list);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(GN_CRASHEDRUN_CHILD),
                    pasted ? QStringList{folder.path(), opened, picture} : QStringList{folder.path(), picture});
        QVERIFY(child.waitForStarted());
        // Results are on the list: the run is in the middle of its families.
        QTRY_VERIFY_WITH_TIMEOUT(resumeList(list).rows.size() >= 10 || child.state() == QProcess::NotRunning, 120000);
        QCOMPARE(child.state(), QProcess::Running);
        ::kill(pid_t(child.processId()), SIGSEGV);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        if (QFile::exists(log))
            record = lines(log);
    }

    // The crash log: the family at work, the picture's file, the character.
    QVERIFY2(record.size() == 3, qPrintable(QStringLiteral("crash log: ") + record.join(QLatin1Char('/'))));
    const QStringList families = Identify::buildFamilyList();
    const qsizetype atWork = families.indexOf(record.at(0));
    QVERIFY2(atWork >= 0, qPrintable(record.at(0)));
    QCOMPARE(record.at(1), pasted ? QString() : picture);
    QCOMPARE(record.at(2), QStringLiteral("A"));
    // The resume list: this run's results so far, family by family, those of
    // the families finished before the one at work only.
    const ResumeListFormat::Contents saved = resumeList(list);
    QVERIFY(saved.mark && saved.mark->symbolMode && saved.mark->lastFinished);
    const qsizetype lastFinished = families.indexOf(*saved.mark->lastFinished);
    QVERIFY2(lastFinished >= 0 && lastFinished < atWork, qPrintable(*saved.mark->lastFinished));
    for (const Glyphnote &row : saved.rows) {
        const qsizetype family = families.indexOf(row.Name.left(row.Name.lastIndexOf(QLatin1String(": "))));
        QVERIFY2(family >= 0 && family <= lastFinished, qPrintable(row.Name));
    }

    // The next start: the family is listed, and Yes continues.
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(Fonts::badfonts, QStringList{record.at(0)});
    MainWindow *main = test::cleanMainWindow();
    QVERIFY(glyphnote::continueLastRun());
    QCOMPARE(main->EditField1->text(), QStringLiteral("A"));
    MatchList *w = MatchList::instance();
    QCOMPARE(w->pendingResults().size(), qsizetype(saved.rows.size()));
    if (pasted) {
        // No file holds the pasted picture: none is offered, rather than the
        // file opened before it, which the results do not belong to.
        QVERIFY(!main->scannedpic());
    } else {
        QVERIFY(main->scannedpic());
        QCOMPARE(main->scannedPicPath->AbsolutePath(), picture);
    }
}

void tst_crashedrun::pictureGoneKeepsTheRowsUntilAPictureOpens()
{
    test::RunCase run;
    MainWindow *main = run.main;
    const QString gone = run.folder.filePath(QStringLiteral("moved-away.png"));
    Fonts::lastfile = gone;
    Fonts::lastletter = QStringLiteral("A");
    for (const auto &[name, match] : {std::pair{"Times: A", 85.5f}, std::pair{"Arial: A", 42.0f}}) {
        Glyphnote row;
        row.Name = QString::fromLatin1(name);
        row.Match = match;
        Fonts::fontlist.push_back(row);
    }
    Fonts::lastrun = ResumeListFormat::RunMark{true, QStringLiteral("Times")};
    const QStringList restored{QStringLiteral("Times: A"), QStringLiteral("Arial: A")};

    // The picture is named; the character, the mode and the rows come back.
    run.dialogs->answerMsgBox(kAnswerOk);
    QVERIFY(glyphnote::continueLastRun());
    QCOMPARE(run.dialogs->requests().size(), 1);
    QCOMPARE(run.dialogs->requests().first().text, lostPictureMessage(gone));
    QVERIFY(run.dialogs->requests().first().text.contains(gone));
    QVERIFY(!main->scannedpic());
    QCOMPARE(main->EditField1->text(), QStringLiteral("A"));
    QVERIFY(main->SymbolModeCB->isChecked());
    QCOMPARE(listedNames(), restored);

    // Identify asks for a picture; cancelled, the rows stay.
    run.dialogs->answerOpenFile(QString());
    main->_FontRecognize_Action();
    QCOMPARE(run.dialogs->requests().last().kind, ScriptedDialogHost::Kind::OpenFile);
    QCOMPARE(listedNames(), restored);

    // A picture that opens replaces them with its own run's results.
    const QString picture = run.folder.filePath(QStringLiteral("A.png"));
    QVERIFY(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 60, 80)->image().save(picture));
    Fonts::badfonts = everyFamilyBut(kDejaVu);
    main->SymbolModeCB->setChecked(false);
    run.dialogs->answerOpenFile(picture);
    main->_FontRecognize_Action();
    QCOMPARE(listedNames(), QStringList{kDejaVu});
    QVERIFY2(run.leftovers().isEmpty(), qPrintable(run.leftovers()));
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_crashedrun)
#include "tst_crashedrun.moc"
