// Start-up on a real X server with a window manager, through the program's
// own start-up routine and dialogs: the main window is on screen while the
// weekly update check waits for a server that never answers, and the splash,
// the update window and the crash-log question all stand above it. Ctrl+O
// pressed during that wait opens nothing; once start-up has ended the main
// window is the active one, below the splash, the letter proposed for the
// picture named on the command line has the focus, and Ctrl+O asks for a
// picture. The letter is drawn in "Liberation Sans" (fonts-liberation).
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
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
#include "support/LetterImage.h"
#include "support/XServer.h"
#include "ui/MainWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// An update server that takes the request and never answers, until released;
// from then on it drops every connection at once (the client tries again once).
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                if (m_released)
                    socket->abort();
                else
                    m_held.append(socket);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    bool isHolding() const { return !m_held.isEmpty(); }
    void release()
    {
        m_released = true;
        for (QTcpSocket *socket : std::as_const(m_held))
            socket->abort();
        m_held.clear();
    }

private:
    QList<QTcpSocket *> m_held;
    bool m_released = false;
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

// Sees the release of the O key, wherever the program delivers it.
class OKeyWatch : public QObject
{
public:
    bool released = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_O)
            released = true;
        return QObject::eventFilter(watched, event);
    }
};

constexpr std::uint32_t kKeysymO = 0x006f;

// Where a window stands in the window manager's stacking order (0 = bottom), -1 when absent.
int stackingIndex(const std::vector<std::uint32_t> &order, const QWidget *window)
{
    for (size_t i = 0; i < order.size(); ++i) {
        if (window && order[i] == std::uint32_t(window->winId()))
            return int(i);
    }
    return -1;
}

// What the start-up showed, noted while it ran.
struct Seen
{
    bool updateWindowWaited = false; // the update window was up while its request waited
    bool mainShownMeanwhile = false; // the main window was on screen then
    int mainIndex = -1, splashIndex = -1, updatesIndex = -1;
    bool questionAsked = false;
    int mainIndexAtQuestion = -1, questionIndex = -1;
    bool chordReachedProgram = false; // Ctrl+O pressed during the wait came through to the program
    int openDialogsDuringWait = -1;
};
Seen g_seen;
NotingDialogHost *g_dialogs = nullptr;
OKeyWatch *g_keys = nullptr;

} // namespace

class TstStartupOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowShownWhileTheUpdateCheckWaits()
    {
        QVERIFY(g_seen.updateWindowWaited);
        QVERIFY(g_seen.mainShownMeanwhile);
        QVERIFY2(g_seen.mainIndex >= 0 && g_seen.mainIndex < g_seen.splashIndex
                     && g_seen.mainIndex < g_seen.updatesIndex,
                 qPrintable(QStringLiteral("bottom to top: main %1, splash %2, update window %3")
                                .arg(g_seen.mainIndex)
                                .arg(g_seen.splashIndex)
                                .arg(g_seen.updatesIndex)));
    }

    void crashLogQuestionAboveTheMainWindow()
    {
        QVERIFY(g_seen.questionAsked);
        QVERIFY2(g_seen.mainIndexAtQuestion >= 0 && g_seen.mainIndexAtQuestion < g_seen.questionIndex,
                 qPrintable(QStringLiteral("main %1, question %2")
                                .arg(g_seen.mainIndexAtQuestion)
                                .arg(g_seen.questionIndex)));
        // Answered No: the family is listed and the log gone.
        QCOMPARE(Fonts::badfonts, QStringList{QStringLiteral("DejaVu Sans")});
        QVERIFY(!QFile::exists(GetFolderItem(QString())->Child(QString::fromLatin1(Fonts::kCrashLogFileName))
                                   ->AbsolutePath()));
    }

    void startUpCompleted()
    {
        // The steps after the update check ran, and the main window's own Open
        // events came after the application's.
        MainWindow *main = MainWindow::instance();
        QVERIFY(main->isOpened());
        QVERIFY(main->isVisible());
    }

    void noCommandWhileTheUpdateCheckWaits()
    {
        QVERIFY(g_seen.chordReachedProgram);
        QCOMPARE(g_seen.openDialogsDuringWait, 0);
    }

    void mainWindowActiveOnceStartedUp()
    {
        MainWindow *main = MainWindow::instance();
        QVERIFY(main->isEnabled());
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

        // Ctrl+O now asks for a picture, offering the picture file types.
        g_keys->released = false;
        x.pressWithControl(kKeysymO);
        QTRY_VERIFY(g_keys->released);
        QTRY_COMPARE(g_dialogs->openDialogs.size(), 1);
        QVERIFY2(g_dialogs->openDialogs.constFirst().contains(QStringLiteral("*.png")),
                 qPrintable(g_dialogs->openDialogs.constFirst().join(QLatin1Char(' '))));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_NO_FT_CACHE", "1");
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
    qputenv("GLYPHNOTE_UPDATE_SERVER", server.address().toUtf8());
    auto dialogs = std::make_unique<NotingDialogHost>();
    g_dialogs = dialogs.get();
    DialogHost::install(std::move(dialogs));
    OKeyWatch keys;
    g_keys = &keys;
    QCoreApplication::instance()->installEventFilter(&keys);

    // Watches the screen while start-up runs (its waits let timers fire).
    test::XServer x;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::vector<std::uint32_t> order = x.stackingOrder();
        MainWindow *main = hasImplicitInstance<MainWindow>() ? MainWindow::instance() : nullptr;
        if (!g_seen.updateWindowWaited && server.isHolding() && hasImplicitInstance<UpdatesWindow>()) {
            const int updates = stackingIndex(order, UpdatesWindow::instance());
            const int splash =
                hasImplicitInstance<AboutWindow>() ? stackingIndex(order, AboutWindow::instance()) : -1;
            // Not managed by the window manager yet, or not yet activated as
            // the program asks when it shows the window: until then the
            // manager may hold it below the window that has the focus.
            if (updates < 0 || splash < 0 || x.activeWindow() != std::uint32_t(UpdatesWindow::instance()->winId()))
                return;
            g_seen.updateWindowWaited = true;
            g_seen.mainShownMeanwhile = main && main->isVisible() && main->windowHandle()
                                        && main->windowHandle()->isExposed();
            g_seen.mainIndex = stackingIndex(order, main);
            g_seen.splashIndex = splash;
            g_seen.updatesIndex = updates;
            // The splash stays up for the checks after start-up.
            AboutWindow::instance()->Timer1->setMode(Timer::kModeOff);
            // Ctrl+O in the update window, which has the focus; the server is
            // released once the program has taken the keys.
            keys.released = false;
            x.pressWithControl(kKeysymO);
            return;
        }
        if (g_seen.updateWindowWaited && server.isHolding() && keys.released) {
            g_seen.chordReachedProgram = true;
            g_seen.openDialogsDuringWait = int(g_dialogs->openDialogs.size());
            server.release(); // the request fails: the window closes itself
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            const int question = stackingIndex(order, box);
            if (question < 0)
                return;
            g_seen.questionAsked = true;
            g_seen.questionIndex = question;
            g_seen.mainIndexAtQuestion = stackingIndex(order, main);
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::NoRole)
                    button->click();
            }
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
    QCoreApplication::instance()->removeEventFilter(&keys);
    DialogHost::install(nullptr);
    RegGlobals::getPrefFile()->Delete();
    finalizeProgram();
    return result;
}

#include "tst_startuponscreen.moc"
