// Start-up on a real X server with a window manager, through the program's
// own start-up routine and dialogs, against an update server that takes the
// request and never answers. Start-up does not wait for the check: while its
// window waits, on screen too, the main window is on screen below the splash
// and the crash-log question, start-up ends, the main window becomes the
// active one (the splash still above it, the letter proposed for the picture
// named on the command line focused) and Ctrl+O asks for a picture.
// A click on the main window brings it forward over the update window.
// Ctrl+Q during the check quits a program started for that alone. The letter
// is drawn in "Liberation Sans" (fonts-liberation).
#include <algorithm>
#include <cstdio>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/App.h"
#include "app/Startup.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/QtDialogHost.h"
#include "framework/ui/Timer.h"
#include "framework/ui/WindowActivation.h"
#include "support/ActiveWindow.h"
#include "support/LetterImage.h"
#include "support/XServer.h"
#include "ui/MainWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// An update server that takes every request and never answers.
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                m_held.append(socket);
        });
        listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    // A request's connection is open and unanswered.
    bool isHolding() const
    {
        return std::any_of(m_held.begin(), m_held.end(), [](const QPointer<QTcpSocket> &socket) {
            return socket && socket->state() == QAbstractSocket::ConnectedState;
        });
    }

private:
    QList<QPointer<QTcpSocket>> m_held;
};

// Qt's own dialogs, but an open dialog is only noted (with its file filters)
// and answered as cancelled.
class NotingDialogHost : public QtDialogHost
{
public:
    QList<QStringList> openDialogs;
    QString openFile(const OpenDialogRequest &dialog) override
    {
        openDialogs.append(dialog.nameFilters);
        return QString();
    }
};

constexpr std::uint32_t kKeysymO = 0x006f;
constexpr std::uint32_t kKeysymQ = 0x0071;
constexpr char kQuitChildMode[] = "--quit-during-check";

// Where a window stands in the window manager's stacking order (0 = bottom), -1 when absent.
int stackingIndex(const std::vector<std::uint32_t> &order, const QWidget *window)
{
    for (size_t i = 0; i < order.size(); ++i) {
        if (window && order[i] == std::uint32_t(window->winId()))
            return int(i);
    }
    return -1;
}

// The window's outer frame as the window manager drew it.
QRect drawnFrame(test::XServer &x, const QWidget *window)
{
    return window->geometry().marginsAdded(x.frameExtents(std::uint32_t(window->winId())));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void say(const char *key, bool value)
{
    std::printf("%s=%s\n", key, value ? "yes" : "no");
    std::fflush(stdout);
}

// The program started for the quit: start-up against its own silent server;
// once start-up has ended, the check waits and one of the program's windows
// has the focus, Ctrl+Q through XTEST. It reports what it saw on stdout.
int runQuitDuringCheck(char *program, const QString &folder)
{
    setApplicationFolderForTesting(folder);
    static int argc = 1;
    static char *argv[] = {program, nullptr};
    setProgramArguments(argc, argv);
    _Startup();
    App *app = App::instance();
    RegGlobals::getPrefFile()->Delete(); // a first start: the check is due
    SilentServer server;
    qputenv("GLYPHNOTE_UPDATE_SERVER", server.address().toUtf8());
    UpdatesWindow::setTimeoutSecondsForTesting(600); // only the quit can end the wait in time

    test::XServer x;
    bool pressed = false;
    bool closedWhileChecking = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (pressed || !app->hasStartedUp() || !server.isHolding() || !hasImplicitInstance<UpdatesWindow>())
            return;
        UpdatesWindow *updates = UpdatesWindow::instance();
        const std::uint32_t active = x.activeWindow();
        if (active != std::uint32_t(MainWindow::instance()->winId()) && active != std::uint32_t(updates->winId()))
            return;
        pressed = true;
        QObject::connect(updates, &Window::closed, updates, [&closedWhileChecking, updates] {
            closedWhileChecking = updates->outcome() == UpdatesWindow::Outcome::Checking;
        });
        x.pressWithControl(kKeysymQ);
    });
    watch.start(20);
    const int exitCode = app->run();
    watch.stop();
    say("ctrl-q-pressed-during-check", pressed);
    say("update-window-closed-while-checking", closedWhileChecking);
    RegGlobals::getPrefFile()->Delete();
    finalizeProgram();
    return exitCode;
}

// What the start-up showed, noted while it ran.
struct Seen
{
    bool questionAsked = false;
    bool updateWindowWaited = false; // its request was held while the question was up
    bool mainShownMeanwhile = false; // the main window was on screen then
    int mainIndex = -1, splashIndex = -1, updatesIndex = -1, questionIndex = -1;
};
Seen g_seen;
NotingDialogHost *g_dialogs = nullptr;
SilentServer *g_server = nullptr;
QString g_program;

} // namespace

class TstStartupOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void crashLogQuestionAboveTheMainWindow()
    {
        QVERIFY(g_seen.questionAsked);
        QVERIFY2(g_seen.mainIndex >= 0 && g_seen.mainIndex < g_seen.questionIndex,
                 qPrintable(QStringLiteral("main %1, question %2").arg(g_seen.mainIndex).arg(g_seen.questionIndex)));
        // Answered No: the family is listed and the log gone.
        QCOMPARE(Fonts::badfonts, QStringList{QStringLiteral("DejaVu Sans")});
        QVERIFY(!QFile::exists(GetFolderItem(QString())->Child(QString::fromLatin1(Fonts::kCrashLogFileName))
                                   ->AbsolutePath()));
    }

    void mainWindowShownWhileTheUpdateCheckWaits()
    {
        // The update window is a document window of its own, on screen while
        // it waits; the window manager raises the main window together with
        // the windows it owns (the splash, and the question when one of them
        // had the focus as it came), so only those stand above it for sure.
        QVERIFY(g_seen.updateWindowWaited);
        QVERIFY(g_seen.mainShownMeanwhile);
        QVERIFY2(g_seen.mainIndex >= 0 && g_seen.mainIndex < g_seen.splashIndex && g_seen.updatesIndex >= 0,
                 qPrintable(QStringLiteral("bottom to top: main %1, splash %2, update window %3")
                                .arg(g_seen.mainIndex)
                                .arg(g_seen.splashIndex)
                                .arg(g_seen.updatesIndex)));
    }

    void startUpEndsWhileTheCheckWaits()
    {
        // The steps after the update check ran, and the main window's own Open
        // events came after the application's, while the check still waits.
        MainWindow *main = MainWindow::instance();
        QVERIFY(main->isOpened());
        QVERIFY(main->isVisible());
        QVERIFY(main->content()->isEnabled());
        QVERIFY(hasImplicitInstance<UpdatesWindow>());
        QCOMPARE(UpdatesWindow::instance()->outcome(), UpdatesWindow::Outcome::Checking);
        QVERIFY(g_server->isHolding());
    }

    void mainWindowActiveOnceStartedUp()
    {
        MainWindow *main = MainWindow::instance();
        test::XServer x;
        QTRY_COMPARE(x.activeWindow(), std::uint32_t(main->winId()));
        // The picture named on the command line proposed its letter: selected,
        // in the field that has the focus, so typing replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), main->EditField1);
        QCOMPARE(main->EditField1->selectedText(), QStringLiteral("a"));
        // The splash, still up, stays above it.
        QVERIFY(hasImplicitInstance<AboutWindow>());
        const std::vector<std::uint32_t> order = x.stackingOrder();
        const int mainIndex = stackingIndex(order, main);
        const int splashIndex = stackingIndex(order, AboutWindow::instance());
        QVERIFY2(mainIndex >= 0 && mainIndex < splashIndex,
                 qPrintable(QStringLiteral("bottom to top: main %1, splash %2").arg(mainIndex).arg(splashIndex)));
    }

    void openDialogWhileTheCheckWaits()
    {
        // Ctrl+O asks for a picture, offering the picture file types, while the
        // update window still waits for its answer.
        test::XServer x;
        QTRY_COMPARE(x.activeWindow(), std::uint32_t(MainWindow::instance()->winId()));
        QVERIFY(g_dialogs->openDialogs.isEmpty());
        x.pressWithControl(kKeysymO);
        QTRY_COMPARE(g_dialogs->openDialogs.size(), 1);
        QVERIFY2(g_dialogs->openDialogs.constFirst().contains(QStringLiteral("*.png")),
                 qPrintable(g_dialogs->openDialogs.constFirst().join(QLatin1Char(' '))));
        QVERIFY(hasImplicitInstance<UpdatesWindow>());
        QCOMPARE(UpdatesWindow::instance()->outcome(), UpdatesWindow::Outcome::Checking);
        QVERIFY(g_server->isHolding());
    }

    void clickOnTheMainWindowBringsItForward()
    {
        // The update window is a document window of its own: standing over
        // part of the main window, it goes behind it at a click where the main
        // window shows, while it still waits for its answer.
        MainWindow *main = MainWindow::instance();
        QVERIFY(hasImplicitInstance<UpdatesWindow>());
        UpdatesWindow *updates = UpdatesWindow::instance();
        QCOMPARE(updates->outcome(), UpdatesWindow::Outcome::Checking);
        // The splash stays above the main window and would take the click.
        if (hasImplicitInstance<AboutWindow>())
            AboutWindow::instance()->Close();
        test::XServer x;
        const QRect mainFrame = drawnFrame(x, main);
        const QPoint mainShows(mainFrame.left() + 10, mainFrame.center().y() + 20);
        updates->moveFrameTo(mainFrame.center());
        activateThroughWindowManager(updates);
        QTRY_COMPARE_WITH_TIMEOUT(x.activeWindow(), std::uint32_t(updates->winId()), test::kScreenTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(drawnFrame(x, updates).intersects(mainFrame), test::kScreenTimeoutMs);
        QVERIFY2(!drawnFrame(x, updates).contains(mainShows), qPrintable(describe(drawnFrame(x, updates))));
        QVERIFY(stackingIndex(x.stackingOrder(), main) < stackingIndex(x.stackingOrder(), updates));

        x.click(mainShows);
        QTRY_COMPARE_WITH_TIMEOUT(x.activeWindow(), std::uint32_t(main->winId()), test::kScreenTimeoutMs);
        QTRY_VERIFY2_WITH_TIMEOUT(stackingIndex(x.stackingOrder(), main) > stackingIndex(x.stackingOrder(), updates),
                                  qPrintable(QStringLiteral("bottom to top: main %1, update window %2")
                                                 .arg(stackingIndex(x.stackingOrder(), main))
                                                 .arg(stackingIndex(x.stackingOrder(), updates))),
                                  test::kScreenTimeoutMs);
        QCOMPARE(updates->outcome(), UpdatesWindow::Outcome::Checking);
    }

    void quitDuringTheCheck() // must run last: the program's windows make way
    {
        // Out of the way of the other program's windows, so that they take the focus.
        for (int i = 0; i < Window::WindowCount(); ++i)
            Window::WindowAt(i)->hide();
        QTemporaryDir folder;
        QTemporaryDir config;
        QTemporaryDir runtime;
        QVERIFY(folder.isValid() && config.isValid() && runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(g_program, {QString::fromLatin1(kQuitChildMode), folder.path()});
        // Far less than the check's time-out of ten minutes: only the quit ends it this soon.
        QVERIFY(child.waitForFinished(90000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList report = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(report, (QStringList{QStringLiteral("ctrl-q-pressed-during-check=yes"),
                                      QStringLiteral("update-window-closed-while-checking=yes")}));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_NO_FT_CACHE", "1");
    g_program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    if (argc == 3 && qstrcmp(argv[1], kQuitChildMode) == 0)
        return runQuitDuringCheck(argv[0], QString::fromLocal8Bit(argv[2]));

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    setApplicationFolderForTesting(appFolder.path());
    {
        QFile log(QDir(appFolder.path()).filePath(QString::fromLatin1(Fonts::kCrashLogFileName)));
        if (!log.open(QIODevice::WriteOnly) || log.write("DejaVu Sans\n\n\n") < 0)
            return 1;
    }

    {
        // Windows that appear before the window manager runs are stacked as it finds them.
        test::XServer x;
        if (!x.waitForWindowManager())
            return 1;
    }
    setProgramArguments(argc, argv);
    _Startup();
    RegGlobals::getPrefFile()->Delete(); // a first start: the update check is due
    SilentServer server;
    g_server = &server;
    qputenv("GLYPHNOTE_UPDATE_SERVER", server.address().toUtf8());
    // Far beyond what the test needs: nothing here may wait for the answer.
    UpdatesWindow::setTimeoutSecondsForTesting(120);
    auto dialogs = std::make_unique<NotingDialogHost>();
    g_dialogs = dialogs.get();
    DialogHost::install(std::move(dialogs));

    // Watches the screen while start-up runs (the crash-log question lets timers
    // fire). The question comes while the update window waits; once the window
    // manager has made it the active window it has handled the windows shown
    // before it, and the stacking is noted before the question is answered (at
    // the latest after a minute, so that a fault fails the checks, not the run).
    test::XServer x;
    QTimer watch;
    QElapsedTimer asked;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The splash stays up for the checks, however slowly start-up goes.
        if (hasImplicitInstance<AboutWindow>())
            AboutWindow::instance()->Timer1->setMode(Timer::kModeOff);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || g_seen.questionAsked)
            return;
        if (!asked.isValid())
            asked.start();
        MainWindow *main = hasImplicitInstance<MainWindow>() ? MainWindow::instance() : nullptr;
        const bool mainExposed =
            main && main->isVisible() && main->windowHandle() && main->windowHandle()->isExposed();
        const bool settled = x.activeWindow() == std::uint32_t(box->winId()) && server.isHolding() && mainExposed;
        if (!settled && !asked.hasExpired(60000))
            return;
        const std::vector<std::uint32_t> order = x.stackingOrder();
        g_seen.questionAsked = true;
        g_seen.questionIndex = stackingIndex(order, box);
        g_seen.mainIndex = stackingIndex(order, main);
        g_seen.mainShownMeanwhile = mainExposed;
        if (hasImplicitInstance<UpdatesWindow>()) {
            g_seen.updateWindowWaited = UpdatesWindow::instance()->outcome() == UpdatesWindow::Outcome::Checking;
            g_seen.updatesIndex = stackingIndex(order, UpdatesWindow::instance());
        }
        if (hasImplicitInstance<AboutWindow>())
            g_seen.splashIndex = stackingIndex(order, AboutWindow::instance());
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::NoRole)
                button->click();
        }
    });
    watch.start(20);
    const QString picture = QDir(appFolder.path()).filePath(QStringLiteral("a.png"));
    if (!test::letterImage(QStringLiteral("a")).save(picture))
        return 1;
    App::instance()->startUp({picture});
    watch.stop();

    int result = 0;
    {
        TstStartupOnScreen tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    DialogHost::install(nullptr);
    RegGlobals::getPrefFile()->Delete();
    g_server = nullptr;
    finalizeProgram();
    return result;
}

#include "tst_startuponscreen.moc"
