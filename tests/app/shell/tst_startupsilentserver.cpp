// Start-up with the real application object against an update server that
// takes the request and never answers. The weekly check holds nothing back:
// its window waits on its own while start-up goes on (the date saved, the
// bad-font list and the picture types read, the picture named on the command
// line opened), and the main window then takes commands, and a picture handed
// over, while the check still waits. Cancel ends the wait at once, and a quit
// during a check is carried out. Start-up runs once a process, so this program
// has a start-up of its own; the check's time-out (two minutes) is far beyond
// what the test needs, so only what the test does ends the check.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "SilentUpdateServer.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Startup.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "framework/core/Date.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/Timer.h"
#include "support/LetterImage.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// How long a test waits for the local server to see a request or a hang-up: a
// loaded machine can take seconds, and the check time-outs that these waits
// must beat are longer still.
constexpr int kServerWaitMs = 60000;

test::SilentUpdateServer *g_server = nullptr;
QString g_folder; // the application folder, which holds the pictures too

QString picturePath(const QString &letter)
{
    return QDir(g_folder).filePath(letter + QStringLiteral(".png"));
}

} // namespace

class TstStartupSilentServer : public QObject
{
    Q_OBJECT

private slots:
    void startUpEndsWhileTheCheckWaits();
    void commandsTakenWhileTheCheckWaits();
    void cancelEndsTheWait();
    void quitDuringACheckIsCarriedOut(); // quits: must run last
};

void TstStartupSilentServer::startUpEndsWhileTheCheckWaits()
{
    QVERIFY(App::instance()->hasStartedUp());
    // The check's window is up and waits for its answer ...
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    UpdatesWindow *updates = UpdatesWindow::instance();
    QCOMPARE(updates->outcome(), UpdatesWindow::Outcome::Checking);
    QCOMPARE(updates->StaticText1->text(), UpdatesWindow::kCheckingForUpdates());
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, 1, kServerWaitMs);
    // ... while the steps after it have run: the check recorded and saved, the
    // bad-font list and the picture types read, the named picture opened.
    QVERIFY(AppGlobals::gLastUpdateCheck);
    QCOMPARE(AppGlobals::gLastUpdateCheck->ShortDate(), Date().ShortDate());
    QVERIFY(RegGlobals::getPrefFile()->Exists());
    QCOMPARE(Fonts::badfonts, QStringList{QStringLiteral("Zapf Dingbats")});
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
    MainWindow *main = MainWindow::instance();
    QVERIFY(main->isOpened());
    QVERIFY(main->isEnabled());
    QVERIFY(main->scannedpic());
    QCOMPARE(main->EditField1->text(), QStringLiteral("a"));
    // The main window takes the keys; the splash is its own, which the window
    // manager keeps above it, the update window a document window of its own.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(main));
    QVERIFY(hasImplicitInstance<AboutWindow>());
    QCOMPARE(AboutWindow::instance()->windowHandle()->transientParent(), main->windowHandle());
    QCOMPARE(updates->windowHandle()->transientParent(), nullptr);
    QVERIFY(!MenuBar1::instance()->commandsHeld());
}

void TstStartupSilentServer::commandsTakenWhileTheCheckWaits()
{
    MainWindow *main = MainWindow::instance();
    ScriptedDialogScope dialogs;
    dialogs->answerOpenFile(QString()); // cancelled

    QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().kind, ScriptedDialogHost::Kind::OpenFile);
    QVERIFY2(dialogs->requests().first().nameFilters.join(QLatin1Char(' ')).contains(QStringLiteral("*.png")),
             qPrintable(dialogs->requests().first().nameFilters.join(QLatin1Char(' '))));

    // A picture that a later launch hands over appears at once.
    App::instance()->openDocuments({picturePath(QStringLiteral("b"))});
    QCOMPARE(main->EditField1->text(), QStringLiteral("b"));

    // All this while the check still waits.
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(UpdatesWindow::instance()->outcome(), UpdatesWindow::Outcome::Checking);
    QCOMPARE(g_server->hangUps, 0);
}

void TstStartupSilentServer::cancelEndsTheWait()
{
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    UpdatesWindow::instance()->CancelBtn->click();
    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    // The request ends with the window, not at its time-out.
    QTRY_COMPARE_WITH_TIMEOUT(g_server->hangUps, 1, kServerWaitMs);
}

void TstStartupSilentServer::quitDuringACheckIsCarriedOut()
{
    // Check For Updates from the menu: a new request, which the server holds.
    MenuItem *check = MenuBar1::instance()->FindItem(QStringLiteral("AppleCheckForUpdates"));
    MenuBar1::instance()->runEnabling();
    dispatchMenuCommand(*check);
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    UpdatesWindow *updates = UpdatesWindow::instance();
    QTRY_COMPARE_WITH_TIMEOUT(g_server->requests, 2, kServerWaitMs);
    QVERIFY(QTest::qWaitForWindowActive(updates));

    // Ctrl+Q in the update window while it waits.
    QTest::keyClick(updates, Qt::Key_Q, Qt::ControlModifier);

    QVERIFY(App::instance()->isQuitting());
    QCOMPARE(Window::WindowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(g_server->hangUps, 2, kServerWaitMs);
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    g_folder = appFolder.path();
    setApplicationFolderForTesting(g_folder);
    {
        QFile badList(QDir(g_folder).filePath(QString::fromLatin1(Fonts::kBadFontsFileName)));
        if (!badList.open(QIODevice::WriteOnly) || badList.write("Zapf Dingbats\n") < 0)
            return 1;
    }

    setProgramArguments(argc, argv);
    _Startup();
    for (const QString &letter : {QStringLiteral("a"), QStringLiteral("b")}) {
        if (!test::letterImage(letter).save(picturePath(letter)))
            return 1;
    }
    auto server = std::make_unique<test::SilentUpdateServer>();
    g_server = server.get();
    qputenv("GLYPHNOTE_UPDATE_SERVER", server->address().toUtf8());
    UpdatesWindow::setTimeoutSecondsForTesting(120);
    RegGlobals::getPrefFile()->Delete(); // a first start: the check is due
    App::instance()->startUp({picturePath(QStringLiteral("a"))});
    // The splash stays up for the checks, however slowly they come.
    if (hasImplicitInstance<AboutWindow>())
        AboutWindow::instance()->Timer1->setMode(Timer::kModeOff);

    int result = 0;
    {
        TstStartupSilentServer tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    RegGlobals::getPrefFile()->Delete();
    g_server = nullptr;
    server.reset();
    finalizeProgram();
    return result;
}

#include "tst_startupsilentserver.moc"
