// Commands and input while start-up is at work. The main window is made and
// shown before the application's Open event, which then waits in a local event
// loop (as start-up's own steps do when they let events through: the
// splash's event pass, a message) while the user presses keys. The window's
// controls take no input until the documents named at start-up open (one of
// them may focus a control), and no menu command but a quit runs until
// start-up has ended, not even one chosen in a window that start-up opened:
// those items look disabled, even once menu enabling has run, while Quit stays
// enabled in a live menu bar. Afterwards the same keys work and the main
// window is the active one, with the splash raised over it again. Start-up
// runs once a process, so this program has a start-up of its own (a quit
// during start-up is tried in tst_quitduringstartup).
#include <functional>
#include <memory>

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"
#include "TestApplication.h"

using namespace glyphnote;

namespace {

// A TestApplication that also hands each document to the test.
class StartupApplication : public TestApplication
{
public:
    using TestApplication::TestApplication;
    std::function<void()> onDocument;
    void Event_OpenDocument(const FolderItemPtr &item) override
    {
        TestApplication::Event_OpenDocument(item);
        if (onDocument)
            onDocument();
    }
};

StartupApplication *testApp()
{
    return static_cast<StartupApplication *>(Application::instance());
}

// The File > Open handler's calls.
int g_opens = 0;

class CommandWindow : public Window
{
public:
    explicit CommandWindow(MenuBar *bar)
    {
        setMenuBar(bar);
        // First in the focus chain: it has the focus unless a control was given it.
        addControl(new QCheckBox(QStringLiteral("Mode")), 10, 40, 80, 20);
        field = addControl(new QLineEdit, 10, 10, 80, 20);
        AddMenuHandler(QStringLiteral("FileOpen"), [] {
            ++g_opens;
            return true;
        });
    }
    QLineEdit *field;
};

// Windows that start-up shows: a splash that stays up, and an update window
// (with the menu bar, as the program's has) that closes once its wait is over.
class SplashWindow : public Window
{
public:
    SplashWindow() { setFrame(Frame::PlainBox); }
    int raises = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raises;
        return Window::event(event);
    }
};

class WaitingWindow : public Window
{
public:
    explicit WaitingWindow(MenuBar *bar) { setMenuBar(bar); }
};

// What held while the Open event waited.
struct DuringStartUp
{
    bool waited = false;
    bool mainActivated = false;
    bool controlsTookInput = true;
    bool menuBarLive = false;
    bool openLookedEnabled = true;
    bool quitLookedEnabled = false;
    bool waitingWindowActive = false;
    int opens = 0;
    QString typed;
    int opensAtDocument = -1;
};

} // namespace

class TstStartupCommands : public QObject
{
    Q_OBJECT

private slots:
    void nothingTakenWhileStartingUp(); // starts the application up
    void takenOnceStartedUp();

private:
    std::unique_ptr<MenuBar> m_bar;
    QPointer<CommandWindow> m_main;
    QPointer<SplashWindow> m_splash;
    MenuItem *m_open = nullptr;
    MenuItem *m_quit = nullptr;
};

void TstStartupCommands::nothingTakenWhileStartingUp()
{
    StartupApplication *app = testApp();
    QVERIFY(!app->hasStartedUp());
    m_bar = std::make_unique<MenuBar>();
    MenuItem *file = m_bar->Append(std::make_unique<MenuItem>(QStringLiteral("FileMenu"), QStringLiteral("&File")));
    m_open = file->Append(std::make_unique<MenuItem>(QStringLiteral("FileOpen"), QStringLiteral("Open")));
    m_open->setKeyboardShortcut(QStringLiteral("Cmd+O"));
    m_quit = file->Append(std::make_unique<QuitMenuItem>(QStringLiteral("FileQuit"), QStringLiteral("Quit")));
    app->setMenuBar(m_bar.get());

    m_main = new CommandWindow(m_bar.get());
    m_main->open(); // held: on screen at once, its Open events wait
    QVERIFY(m_main->isVisible());

    DuringStartUp during;
    app->onOpen = [&] {
        m_splash = new SplashWindow;
        m_splash->open();
        auto *waiting = new WaitingWindow(m_bar.get());
        waiting->open();
        QEventLoop wait;
        QTimer::singleShot(0, &wait, [&] {
            during.waited = true;
            during.controlsTookInput = m_main->content()->isEnabled();
            during.menuBarLive = m_main->menuBar()->isEnabled();
            // As before a menu opens or a shortcut acts.
            m_bar->runEnabling();
            during.openLookedEnabled = m_open->action()->isEnabled();
            during.quitLookedEnabled = m_quit->action()->isEnabled();
            // The window manager may give the main window the focus meanwhile
            // (as when a message box asked over it closes).
            m_main->activateWindow();
            during.mainActivated = QTest::qWaitForWindowActive(m_main);
            m_splash->raises = 0;
            waiting->activateWindow();
            during.waitingWindowActive = QTest::qWaitForWindowActive(waiting);
            // The chord pressed in the main window and in the window in front,
            // the item chosen from a menu, a character typed into the field.
            QTest::keyClick(m_main, Qt::Key_O, Qt::ControlModifier);
            QTest::keyClick(waiting, Qt::Key_O, Qt::ControlModifier);
            m_open->action()->trigger();
            QTest::keyClicks(m_main->field, QStringLiteral("x"));
            during.opens = g_opens;
            during.typed = m_main->field->text();
            wait.quit();
        });
        wait.exec();
        waiting->Close();
    };
    // As the program's intake does with a picture named at start-up: its
    // proposed letter goes into the field, selected, and the field takes the
    // focus. The item chosen then still runs nothing.
    app->onDocument = [&] {
        m_main->field->setText(QStringLiteral("a"));
        m_main->field->selectAll();
        m_main->field->setFocus();
        m_open->action()->trigger();
        during.opensAtDocument = g_opens;
    };
    app->startUp({QStringLiteral("/pictures/a.png")});
    app->onOpen = nullptr;
    app->onDocument = nullptr;

    QVERIFY(during.waited);
    QVERIFY(during.mainActivated);
    QVERIFY(during.waitingWindowActive);
    QVERIFY(!during.controlsTookInput);
    QVERIFY(during.menuBarLive);
    QVERIFY(!during.openLookedEnabled);
    QVERIFY(during.quitLookedEnabled);
    QCOMPARE(during.opens, 0);
    QCOMPARE(during.typed, QString());
    QCOMPARE(during.opensAtDocument, 0);
    // Nothing held back comes through afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(g_opens, 0);
}

void TstStartupCommands::takenOnceStartedUp()
{
    QVERIFY(m_main && m_splash);
    QVERIFY(m_main->isOpened());
    QVERIFY(m_main->content()->isEnabled());
    QVERIFY(m_open->action()->isEnabled());
    // The splash was shown after the main window and is still up, yet the
    // main window is the one the keys go to; the splash was raised over it
    // again, though the main window had been active since.
    QVERIFY(m_splash->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_main.data()));
    QCOMPARE(m_splash->raises, 1);

    QTest::keyClick(m_main, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(g_opens, 1);
    m_open->action()->trigger();
    QCOMPARE(g_opens, 2);
    // The document's letter has the focus, selected: typing replaces it.
    QCOMPARE(QApplication::focusWidget(), m_main->field);
    QTest::keyClicks(m_main->field, QStringLiteral("b"));
    QCOMPARE(m_main->field->text(), QStringLiteral("b"));

    delete m_splash;
    delete m_main;
    testApp()->setMenuBar(nullptr);
    m_bar.reset();
}

int main(int argc, char *argv[])
{
    StartupApplication app(argc, argv); // not started: the first test starts it up
    TstStartupCommands tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startupcommands.moc"
