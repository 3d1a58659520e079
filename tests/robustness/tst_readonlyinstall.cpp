// A system-wide install: the program's folder refuses writes (a read-only file
// system, which refuses root too). A run's resume list and the crash log of a
// process that really dies go to the user's data folder; the next start finds
// them there, lists the font among the user's data, offers to continue with
// the saved rows, and every start after it skips the font.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "engine/identify/Fonts.h"
#include "engine/identify/ResumeListWriter.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "robustness/RefusingFolder.h"
#include "support/FileBytes.h"
#include "support/LastRun.h"
#include "support/MessageRecorder.h"

using namespace glyphnote;
using glyphnote::test::fileBytes;
using glyphnote::test::MessageRecorder;

class TestReadOnlyInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void crashInARunIsRemembered();
};

void TestReadOnlyInstall::initTestCase()
{
    RefusingFolder::unavailableReason(); // before any thread starts
}

void TestReadOnlyInstall::cleanup()
{
    setApplicationFolderForTesting(QString());
    setUserDataFolderForTesting(QString());
    test::forgetLastRun();
}

void TestReadOnlyInstall::crashInARunIsRemembered()
{
    if (const QString reason = RefusingFolder::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QTemporaryDir program;
    QTemporaryDir userData;
    const RefusingFolder refusing(program.path(), RefusingFolder::Kind::ReadOnly, [](const QString &folder) {
        QFile list(folder + QStringLiteral("/BadFonts.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Zapf Dingbats\n");
    });
    if (!refusing.mounted())
        QSKIP(qPrintable(refusing.error()));
    QVERIFY2(refusing.error().isEmpty(), qPrintable(refusing.error()));
    setApplicationFolderForTesting(program.path());
    setUserDataFolderForTesting(userData.path());
    const auto inUserData = [&](const char *name) { return userData.filePath(QString::fromLatin1(name)); };

    // A run keeps its resume list among the user's data ...
    ResumeListWriter resumeList(0.0f, nullptr, 0);
    resumeList.start(true);
    resumeList.add(QStringLiteral("Times: A"), 85.5f);
    resumeList.familyFinished(QStringLiteral("Times"));
    QVERIFY(QFile::exists(inUserData(Fonts::kResumeListFileName)));

    // ... and dies in a family, which the crash log there names.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(GLYPHNOTE_CRASHLOG_CHILD),
                {QStringLiteral("--default"), program.path(), userData.path(), QStringLiteral("protected-page")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(inUserData(Fonts::kCrashLogFileName)));
    QCOMPARE(QDir(program.path()).entryList(QDir::Files), QStringList{QStringLiteral("BadFonts.txt")});

    // The next start names the font, lists it among the user's data and,
    // answered Yes, brings the rows back.
    MessageRecorder answers(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(answers.texts, QStringList{Fonts::crashMessage(QStringLiteral("Courier"))});
    QCOMPARE(fileBytes(inUserData(Fonts::kBadFontsFileName)), QByteArray("Courier\n"));
    QCOMPARE(Fonts::badfonts, QStringList({QStringLiteral("Zapf Dingbats"), QStringLiteral("Courier")}));
    QCOMPARE(Fonts::lastfile, QStringLiteral("/pictures/letter A.png"));
    QCOMPARE(Fonts::lastletter, QStringLiteral("A"));
    QCOMPARE(Fonts::fontlist.size(), std::size_t(1));
    QCOMPARE(Fonts::fontlist[0].Name, QStringLiteral("Times: A"));
    QCOMPARE(Fonts::fontlist[0].Match, 85.5f);
    QVERIFY(!QFile::exists(inUserData(Fonts::kCrashLogFileName)));

    // Every start after it skips the font without asking.
    test::forgetLastRun();
    Fonts::identifyBadFonts();
    QCOMPARE(answers.texts.size(), 1);
    QCOMPARE(Fonts::badfonts, QStringList({QStringLiteral("Zapf Dingbats"), QStringLiteral("Courier")}));
}

QTEST_GUILESS_MAIN(TestReadOnlyInstall)
#include "tst_readonlyinstall.moc"
