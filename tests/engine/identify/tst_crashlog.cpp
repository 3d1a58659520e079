// The crash log written by a process that really dies while a family is in
// hand, then read by the next start's bad-font check.
#include <csignal>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "support/FileBytes.h"

using namespace glyphnote;
using glyphnote::test::fileBytes;

namespace {

// Outcome of one child run: whether it ended normally or by crash, and its exit code.
struct ChildResult
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
};

// Runs the helper program named by GLYPHNOTE_CRASHLOG_CHILD with the log path and a mode word as
// its two arguments, waits at most 60 seconds, then returns whatever status and code QProcess
// reports.
ChildResult runChild(const QString &logFile, const QString &mode)
{
    QProcess child;
    child.setProgram(QStringLiteral(GLYPHNOTE_CRASHLOG_CHILD));
    child.setArguments({logFile, mode});
    // The child's standard error goes straight to this process's, so anything it prints before
    // dying shows in the test output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    child.waitForFinished(60000);
    return {child.exitStatus(), child.exitCode()};
}

} // namespace

class TestCrashLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fatalSignalWritesTheFamilyInHand_data();
    void fatalSignalWritesTheFamilyInHand();
    void nothingInHandWritesNothing_data();
    void nothingInHandWritesNothing();
    void lineBreaksCannotShiftTheLines();
    void nextStartSkipsTheCrashedFamily();
};

// Each row names a different way for the child to die, and every one must leave the same log.
void TestCrashLog::fatalSignalWritesTheFamilyInHand_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("raised SIGSEGV") << "SIGSEGV";
    QTest::newRow("write to a protected page") << "protected-page";
    QTest::newRow("stack overflow") << "stack-overflow";
    QTest::newRow("SIGBUS") << "SIGBUS";
    QTest::newRow("SIGILL") << "SIGILL";
    QTest::newRow("SIGFPE") << "SIGFPE";
    QTest::newRow("abort") << "abort";
}

void TestCrashLog::fatalSignalWritesTheFamilyInHand()
{
    QFETCH(QString, mode);
    QTemporaryDir dir;
    const QString log = dir.filePath("Glyphnote.log");
    const ChildResult result = runChild(log, mode);
    QCOMPARE(result.status, QProcess::CrashExit); // the default action still ends the process
    // The log holds the family, the picture path and the letter, one per line, each line ending in
    // a newline.
    QCOMPARE(fileBytes(log), QByteArray("Courier\n/pictures/letter A.png\nA\n"));
}

// Neither a crash after the family is cleared nor a normal exit may leave a log file behind.
void TestCrashLog::nothingInHandWritesNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("crashes");
    QTest::newRow("crash after the run") << "cleared" << true;
    QTest::newRow("normal exit") << "exit" << false;
}

void TestCrashLog::nothingInHandWritesNothing()
{
    QFETCH(QString, mode);
    QFETCH(bool, crashes);
    QTemporaryDir dir;
    const QString log = dir.filePath("Glyphnote.log");
    const ChildResult result = runChild(log, mode);
    QCOMPARE(result.status == QProcess::CrashExit, crashes);
    QVERIFY(!QFile::exists(log));
}

void TestCrashLog::lineBreaksCannotShiftTheLines()
{
    QTemporaryDir dir;
    const QString log = dir.filePath("Glyphnote.log");
    QCOMPARE(runChild(log, "line-breaks").status, QProcess::CrashExit);
    // The fields still come out on exactly three lines, so a reader taking family, path and letter
    // by position finds each where it expects.
    QCOMPARE(fileBytes(log), QByteArray("Odd Family\n/pictures/two  lines.png\n \n"));
}

// A crashed child leaves its log in a temporary application folder, then the start-up bad-font
// check runs there with its prompts answered automatically.
void TestCrashLog::nextStartSkipsTheCrashedFamily()
{
    QTemporaryDir app;
    QCOMPARE(runChild(app.filePath("Glyphnote.log"), "protected-page").status, QProcess::CrashExit);

    setApplicationFolderForTesting(app.path());
    QStringList asked;
    // Records every prompt text and answers yes; the earlier handler is kept and put back right
    // after the check.
    const MsgBoxHandler previous = setMsgBoxHandler([&asked](const QString &text, int, const QString &) {
        asked << text;
        return int(kAnswerYes);
    });
    Fonts::identifyBadFonts();
    setMsgBoxHandler(previous);
    setApplicationFolderForTesting(QString());

    // One prompt naming the crashed family. Answering yes puts the family in the bad list,
    // restores the last picture and letter from the log, deletes the log and writes the list to
    // BadFonts.txt.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains("'Courier'"));
    QCOMPARE(Fonts::badfonts, QStringList{"Courier"});
    QVERIFY(Identify::inBadList("Courier", Fonts::badfonts));
    QCOMPARE(Fonts::lastfile, QStringLiteral("/pictures/letter A.png"));
    QCOMPARE(Fonts::lastletter, QStringLiteral("A"));
    QVERIFY(!QFile::exists(app.filePath("Glyphnote.log")));
    QCOMPARE(fileBytes(app.filePath("BadFonts.txt")), QByteArray("Courier\n"));
}

QTEST_MAIN(TestCrashLog)
#include "tst_crashlog.moc"
