// Start-up with the real application object: the order of the start-up steps,
// the application's Open event (preferences, splash, the weekly update check
// against an update server on 127.0.0.1, the picture file-type name) and the
// Check For Updates command. The main() below runs the program's own start-up
// routine, noting after each step which step it was and what held then.
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/PluginEntrypoints.h"
#include "app/Startup.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "framework/core/Date.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "framework/services/FileTypeRegistry.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/Timer.h"
#include "support/ScriptedDialogHost.h"
#include "support/WindowCleanup.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// How long a test waits for the local server to see a request or a hang-up: a
// loaded machine can take seconds, and the check time-outs that these waits
// must beat are longer still.
constexpr int kServerWaitMs = 60000;

// An update server that counts its requests and names an older version.
class UpdateServer : public QTcpServer
{
public:
    UpdateServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\n0.9.0");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    int requests = 0;
};

// What held between the start-up steps, as the real start-up routine ran them.
struct StartupRecord
{
    QStringList steps;                   // the steps, in the order they ran
    bool entriesBeforeTypes = false;     // plug-in entries bound, no file type registered yet
    bool typesBeforeApplication = false; // "PicTypesMac" registered, no application object yet
    bool menuBarWithApplication = false; // the application shows MenuBar1
    bool handlersBeforeMainWindow = false; // menu handlers registered, no main window yet
    bool mainWindowHeld = false;         // the main window made and shown, its Open events not yet raised
};
StartupRecord g_record;
UpdateServer *g_server = nullptr;

// The date that the preferences file holds, as read anew.
QString savedCheckDate()
{
    RegGlobals::readprefs();
    return AppGlobals::gLastUpdateCheck ? AppGlobals::gLastUpdateCheck->ShortDate() : QString();
}

DatePtr daysAgo(int days)
{
    auto date = std::make_shared<Date>();
    date->setTotalSeconds(date->TotalSeconds() - days * 86400.0);
    return date;
}

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void stepsInOrder();
    void firstStartChecksAndSavesTheDate();
    void weeklyCheck_data();
    void weeklyCheck();
    void failedCheckCountsAsTheWeeks();
    void checkForUpdatesCommandKeepsTheDate();
    void failingStepEndsOpenEvent();
    void failedSaveLeavesTheRestOfOpenRunning();
};

void TstStartup::cleanup()
{
    test::closeWindowsBesides<MainWindow>();
    QTRY_COMPARE(Window::WindowCount(), 1);
    qputenv("GLYPHNOTE_UPDATE_SERVER", g_server->address().toUtf8());
}

void TstStartup::stepsInOrder()
{
    QCOMPARE(g_record.steps, (QStringList{"_InitPluginEntrypoints", "_InitFileTypes", "_NewAppInstance",
                                          "_ApplicationAddMenuHandlers", "_MakeDefaultView"}));
    QVERIFY(g_record.entriesBeforeTypes);
    QVERIFY(g_record.typesBeforeApplication);
    QVERIFY(g_record.handlersBeforeMainWindow);
    QVERIFY(g_record.menuBarWithApplication);
    QVERIFY(g_record.mainWindowHeld);

    // The canvas's Open event found the file-type name that the App's Open set.
    MainWindow *w = MainWindow::instance();
    QVERIFY(w->isVisible());
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
    QCOMPARE(w->OriginalCanvas->acceptedFileTypes(), QStringLiteral("PicTypesMac"));
    QCOMPARE(w->menuBarModel(), MenuBar1::instance());
    // The splash is up, armed to close itself.
    QVERIFY(hasImplicitInstance<AboutWindow>());
    QCOMPARE(AboutWindow::instance()->Timer1->Mode(), int(Timer::kModeSingle));
    // Nothing has enabled Identify or Print Sample yet.
    QVERIFY(!w->FontRecognize()->Enabled());
    QVERIFY(!w->FilePrintSample()->Enabled());

    // Every plug-in declaration found its entry point.
    for (const PluginEntrypoints::Entry &entry : PluginEntrypoints::table())
        QVERIFY2(entry.entry, entry.declaration);
    QVERIFY(!PluginEntrypoints::lookup(QStringLiteral("NoSuchFunctionMBS() as integer")));
}

void TstStartup::firstStartChecksAndSavesTheDate()
{
    // main() removed the preferences file: the check ran once at start-up and
    // today's date was saved.
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, 1, kServerWaitMs);
    QVERIFY(RegGlobals::getPrefFile()->Exists());
    QCOMPARE(savedCheckDate(), Date().ShortDate());
}

void TstStartup::weeklyCheck_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("checks");
    QTest::newRow("none-recorded") << false << 0 << true;
    QTest::newRow("6-days-ago") << true << 6 << false;
    QTest::newRow("7-days-ago") << true << 7 << true;
    QTest::newRow("30-days-ago") << true << 30 << true;
    QTest::newRow("tomorrow-clock-set-back") << true << -1 << false;
}

void TstStartup::weeklyCheck()
{
    QFETCH(bool, recorded);
    QFETCH(int, daysAgo);
    QFETCH(bool, checks);

    AppGlobals::gLastUpdateCheck = recorded ? ::daysAgo(daysAgo) : nullptr;
    RegGlobals::saveprefs();
    const QString before = savedCheckDate();
    const int requests = g_server->requests;

    App::instance()->Event_Open();

    QCOMPARE(hasImplicitInstance<UpdatesWindow>(), checks);
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, requests + (checks ? 1 : 0), kServerWaitMs);
    QCOMPARE(savedCheckDate(), checks ? Date().ShortDate() : before);
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
}

void TstStartup::failedCheckCountsAsTheWeeks()
{
    // Nothing listens on the discard port: the window closes without a message.
    qputenv("GLYPHNOTE_UPDATE_SERVER", "http://127.0.0.1:9");
    ScriptedDialogScope dialogs;
    AppGlobals::gLastUpdateCheck = daysAgo(8);
    RegGlobals::saveprefs();

    App::instance()->Event_Open();

    QTRY_VERIFY(!hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(savedCheckDate(), Date().ShortDate());
    QVERIFY(dialogs->requests().isEmpty());
}

void TstStartup::checkForUpdatesCommandKeepsTheDate()
{
    AppGlobals::gLastUpdateCheck = daysAgo(3);
    RegGlobals::saveprefs();
    const QString saved = savedCheckDate();
    const DatePtr inMemory = AppGlobals::gLastUpdateCheck;
    const int requests = g_server->requests;

    MenuBar1::instance()->runEnabling();
    dispatchMenuCommand(*MenuBar1::instance()->FindItem(QStringLiteral("AppleCheckForUpdates")));

    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, requests + 1, kServerWaitMs);
    QCOMPARE(AppGlobals::gLastUpdateCheck, inMemory);
    QCOMPARE(savedCheckDate(), saved);
}

void TstStartup::failingStepEndsOpenEvent()
{
    // A preferences "file" that is a folder cannot be read: the Open event ends
    // at that step, the application beeps and goes on.
    const QString prefPath = RegGlobals::getPrefFile()->AbsolutePath();
    QFile::remove(prefPath);
    QVERIFY(QDir().mkpath(prefPath));
    AppGlobals::gPicTypes.clear();
    const int beeps = beepCount();
    const int requests = g_server->requests;
    AppGlobals::gLastUpdateCheck = nullptr;

    runGuarded([] { App::instance()->Event_Open(); });

    QCOMPARE(beepCount(), beeps + 1);
    QVERIFY(!hasImplicitInstance<AboutWindow>());
    QCOMPARE(g_server->requests, requests);
    QVERIFY(AppGlobals::gPicTypes.isEmpty());
    QVERIFY(MainWindow::instance()->isVisible());
    QDir(prefPath).removeRecursively();
}

void TstStartup::failedSaveLeavesTheRestOfOpenRunning()
{
    // The preferences file is a link into a folder that does not exist: there
    // is nothing to read, and the save after the weekly check cannot be made.
    const QString prefPath = RegGlobals::getPrefFile()->AbsolutePath();
    QFile::remove(prefPath);
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone/Glyphnote.pref")), prefPath));
    AppGlobals::gPicTypes.clear();
    AppGlobals::gLastUpdateCheck = nullptr;
    Fonts::badfonts.clear();
    QFile badList(GetFolderItem(QString())->Child(QString::fromLatin1(Fonts::kBadFontsFileName))->AbsolutePath());
    QVERIFY(badList.open(QIODevice::WriteOnly));
    badList.write("Zapf Dingbats\n");
    badList.close();
    const int requests = g_server->requests;
    const int beeps = beepCount();
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);

    runGuarded([] { App::instance()->Event_Open(); });

    // The check ran and its save failed, which the user is told ...
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, requests + 1, kServerWaitMs);
    QCOMPARE(dialogs->requests().size(), 1);
    QVERIFY2(dialogs->requests().first().text.startsWith(QStringLiteral("Cannot save the preferences to \"")
                                                        + prefPath + QStringLiteral("\"")),
             qPrintable(dialogs->requests().first().text));
    QCOMPARE(beepCount(), beeps);
    // ... and the steps after it still ran.
    QCOMPARE(Fonts::badfonts, QStringList{QStringLiteral("Zapf Dingbats")});
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
    QFile::remove(prefPath);
    badList.remove();
    Fonts::badfonts.clear();
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    setApplicationFolderForTesting(appFolder.path());

    setProgramArguments(argc, argv);
    setStartupStepObserver([](const char *step) {
        const QString name = QString::fromLatin1(step);
        g_record.steps.append(name);
        const bool picTypes = FileTypeRegistry::find(QStringLiteral("PicTypesMac")).has_value();
        if (name == QLatin1String("_InitPluginEntrypoints")) {
            bool bound = true;
            for (const PluginEntrypoints::Entry &entry : PluginEntrypoints::table())
                bound = bound && entry.entry;
            g_record.entriesBeforeTypes = bound && !picTypes;
        } else if (name == QLatin1String("_InitFileTypes")) {
            g_record.typesBeforeApplication = picTypes && !Application::instance();
        } else if (name == QLatin1String("_NewAppInstance")) {
            g_record.menuBarWithApplication = App::instance() && App::instance()->menuBarModel() == MenuBar1::instance();
        } else if (name == QLatin1String("_ApplicationAddMenuHandlers")) {
            g_record.handlersBeforeMainWindow = App::instance() && !hasImplicitInstance<MainWindow>();
        } else if (name == QLatin1String("_MakeDefaultView")) {
            g_record.mainWindowHeld = hasImplicitInstance<MainWindow>() && !MainWindow::instance()->isOpened()
                                      && MainWindow::instance()->isVisible();
        }
    });
    _Startup();
    setStartupStepObserver(nullptr);

    auto server = std::make_unique<UpdateServer>();
    g_server = server.get();
    qputenv("GLYPHNOTE_UPDATE_SERVER", server->address().toUtf8());
    RegGlobals::getPrefFile()->Delete(); // a first start
    App::instance()->startUp();
    // The check runs on its own: the tests begin once the server has its
    // request, as the first test's clean-up closes the update window, which
    // would end a request still on its way.
    if (!QTest::qWaitFor([] { return g_server->requests > 0; }, kServerWaitMs))
        qWarning("The update server saw no request from start-up");

    int result = 0;
    {
        TstStartup tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    RegGlobals::getPrefFile()->Delete();
    g_server = nullptr;
    server.reset();
    finalizeProgram();
    return result;
}

#include "tst_startup.moc"
