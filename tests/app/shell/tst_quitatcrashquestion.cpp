// SIGTERM (the desktop session ends) while start-up asks whether to continue
// after a crash. The question is modal; the quit ends it unanswered, so the
// crash log and the resume list stay, the font is listed once, and the next
// start asks again, where Yes brings the rows back. The signal goes through the
// program's own termination handling to the real start-up; the question's box
// is a nested event loop, as a modal box is. Start-up runs once a process, so
// this program has a start-up of its own.
#include <csignal>

#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/App.h"
#include "app/Startup.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "framework/core/Date.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/TerminationSignals.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogHost.h"

using namespace glyphnote;

namespace {

QString g_folder; // the application folder

// Shows each message box as a modal loop that only a quit ends, after sending
// the process SIGTERM; a box so ended reads as closed, as Qt's does. The bound
// only keeps a broken quit from hanging the test.
class TerminatedWhileAsking : public ScriptedDialogHost
{
public:
    int msgBox(const QString &text, int, const QString &) override
    {
        asked << text;
        ::kill(::getpid(), SIGTERM);
        QEventLoop modal;
        QTimer::singleShot(120000, &modal, &QEventLoop::quit);
        modal.exec();
        return kAnswerNo;
    }

    QStringList asked;
};

QString besideApplication(const char *name)
{
    return QDir(g_folder).filePath(QString::fromLatin1(name));
}

} // namespace

class TstQuitAtCrashQuestion : public QObject
{
    Q_OBJECT

private slots:
    void questionAskedAgainAfterAQuit();
};

void TstQuitAtCrashQuestion::questionAskedAgainAfterAQuit()
{
    const QByteArray resumeList = "Times|85.5\nArial|12\n";
    {
        QFile log(besideApplication(Fonts::kCrashLogFileName));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("DejaVu Sans\n/pictures/a.png\na\n");
        QFile list(besideApplication(Fonts::kResumeListFileName));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(resumeList);
    }
    // The weekly update check is not due.
    AppGlobals::gLastUpdateCheck = std::make_shared<Date>();
    RegGlobals::saveprefs();

    auto host = std::make_unique<TerminatedWhileAsking>();
    TerminatedWhileAsking *asking = host.get();
    std::unique_ptr<DialogHost> previous = DialogHost::install(std::move(host));
    App *app = App::instance();
    app->startUp();
    const QStringList asked = asking->asked;
    DialogHost::install(std::move(previous));

    const QString question = Fonts::crashMessage(QStringLiteral("DejaVu Sans"));
    QCOMPARE(asked, QStringList{question});
    QVERIFY(app->isQuitting());
    QCOMPARE(TerminationSignals::requestsHandled(), 1);
    // Unanswered: nothing to continue with now, everything kept for the next start.
    QVERIFY(Fonts::lastfile.isEmpty() && Fonts::fontlist.empty());
    QVERIFY(QFile::exists(besideApplication(Fonts::kCrashLogFileName)));
    QCOMPARE(test::fileBytes(besideApplication(Fonts::kResumeListFileName)), resumeList);
    QCOMPARE(test::fileBytes(besideApplication(Fonts::kBadFontsFileName)), QByteArray("DejaVu Sans\n"));

    // The next start asks again; Yes brings the rows back, and the font
    // stands in the list once.
    Fonts::badfonts.clear();
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, question);
    QCOMPARE(Fonts::lastfile, QStringLiteral("/pictures/a.png"));
    QCOMPARE(Fonts::lastletter, QStringLiteral("a"));
    QCOMPARE(Fonts::fontlist.size(), std::size_t(2));
    QCOMPARE(Fonts::fontlist[0].Name, QStringLiteral("Times"));
    QCOMPARE(Fonts::fontlist[1].Name, QStringLiteral("Arial"));
    QCOMPARE(test::fileBytes(besideApplication(Fonts::kBadFontsFileName)), QByteArray("DejaVu Sans\n"));
    QCOMPARE(Fonts::badfonts, QStringList{QStringLiteral("DejaVu Sans")});
    QVERIFY(!QFile::exists(besideApplication(Fonts::kCrashLogFileName)));
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    g_folder = appFolder.path();
    setApplicationFolderForTesting(g_folder);
    TerminationSignals::quitOnTermination();
    setProgramArguments(argc, argv);
    _Startup();
    int result = 0;
    {
        TstQuitAtCrashQuestion tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    RegGlobals::getPrefFile()->Delete();
    finalizeProgram();
    return result;
}

#include "tst_quitatcrashquestion.moc"
