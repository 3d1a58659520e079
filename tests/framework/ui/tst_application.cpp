/*
 * Tests the Application layer against a TestApplication that records its events and caught
 * exceptions as strings. The areas covered are start-up order, the unhandled-exception net, the
 * Ctrl+period cancel chord, Timer modes, the DocumentHandOver channel, and real launches of the
 * probe program. The in-process tests share the one application object that main() makes without
 * starting it, so the first slot starts it up and the last one quits it. cleanup() runs after each
 * slot: it deletes every remaining window and clears both recorded lists, so each test compares
 * against a fresh record. The launch tests start GN_UI_PROBE in an offscreen environment and
 * compare the lines it prints.
 */
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/RuntimeException.h"
#include "framework/ui/DocumentHandOver.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Timer.h"
#include "framework/ui/UserCancelled.h"
#include "framework/ui/Window.h"
#include "TestApplication.h"

using namespace glyphnote;

namespace {

// The cast holds because main() makes a TestApplication as the program's only application object.
TestApplication *testApp()
{
    return static_cast<TestApplication *>(Application::instance());
}

// Writes to the same list the TestApplication overrides append to, so window, control and
// application events end up in one ordered record.
void note(const QString &event)
{
    testApp()->events.append(event);
}

// A window with one label control and an open handler on it, used to show that the control's Open
// event comes before the window's own ("canvas-open" before "main-open").
class MainLikeWindow : public Window
{
public:
    MainLikeWindow()
    {
        auto *canvas = addControl(new QLabel, 20, 14, 123, 141);
        addControlOpenHandler(canvas, [] { note(QStringLiteral("canvas-open")); });
    }
    void Event_Open() override { note(QStringLiteral("main-open")); }
};

class SplashLikeWindow : public Window
{
public:
    void Event_Open() override { note(QStringLiteral("splash-open")); }
};

// Both flags are off by default, so the window behaves as a plain window until a test row sets
// one.
class ThrowingWindow : public Window
{
public:
    bool throwOnOpen = false;
    bool throwOnKey = false;
    void Event_Open() override
    {
        if (throwOnOpen)
            throw RuntimeException("window open");
    }
    bool Event_KeyDown(const QString &) override
    {
        if (throwOnKey)
            throw NilObjectException("key handler");
        return false;
    }
};

// A control whose own Qt event handler throws: only the notify() net catches it.
class ThrowingControl : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw OutOfBoundsException("qt handler"); }
};

// Returns only what the process wrote since the last read, so repeated calls give new lines that
// callers append; empty lines are dropped.
QStringList linesOf(QProcess &process)
{
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TstApplication : public QObject
{
    Q_OBJECT

private slots:
    void startUpOpensApplicationFirst(); // must run first: start-up happens once
    void cleanup();

    void exceptionsReachTheApplication_data();
    void exceptionsReachTheApplication();
    void cancelChordIsSeenWithoutFocus();
    void timerModes();
    void handOverDeliversPaths();
    void handOverDropsMalformedMessages_data();
    void handOverDropsMalformedMessages();
    void handOverReplacesStaleSocket();
    void commandLineDocumentsAfterOpen();
    void secondLaunchHandsOverAndExits();
    void launchOnAnotherDisplayRunsItsOwn();
    void quitClosesWindowsThenApplication(); // must run last

private:
    QProcessEnvironment probeEnvironment(const QTemporaryDir &runtime) const;
};

void TstApplication::startUpOpensApplicationFirst()
{
    TestApplication *app = testApp();
    QVERIFY(!app->hasStartedUp());
    // Made before start-up, as the program makes its main window: on screen at
    // once, its Open events held.
    MainLikeWindow *main = implicitInstance<MainLikeWindow>();
    QVERIFY(!main->isOpened());
    QVERIFY(main->isVisible());
    // Set inside the Open event to show that the main window made before start-up is already on
    // screen while the application opens.
    bool mainShownDuringOpen = false;
    app->onOpen = [app, main, &mainShownDuringOpen] {
        mainShownDuringOpen = main->isVisible();
        implicitInstance<SplashLikeWindow>(); // made during the Open event: opens at once
        app->openDocuments({QStringLiteral("/handed/over.png")}); // held until start-up is done
        note(QStringLiteral("app-open-end"));
    };
    // The expected order: the application Open event, the splash opened during it, the end of that
    // event, then the main window's held events (control first), then documents, the command-line
    // one before the one handed over during Open.
    app->startUp({QStringLiteral("/command/line.png")});
    // Cleared because the hook captures a local by reference that is gone once this function
    // returns.
    app->onOpen = nullptr;
    QCOMPARE(app->events, QStringList({"app-open", "splash-open", "app-open-end", "canvas-open", "main-open",
                                       "document /command/line.png", "document /handed/over.png"}));
    QVERIFY(app->hasStartedUp());
    QVERIFY(mainShownDuringOpen);
    QVERIFY(main->isVisible());
    // Opening the main window's held events did not bring it in front of the
    // splash that start-up showed after it.
    QCOMPARE(Window::WindowAt(0), implicitInstance<SplashLikeWindow>());
    // A second start-up raises no second Open event, so "app-open" is still counted once.
    app->startUp(); // once only
    QCOMPARE(app->events.count(QStringLiteral("app-open")), 1);
}

void TstApplication::cleanup()
{
    // Pending deferred deletions are carried out before the remaining windows are deleted by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counting down from the last index keeps the indices still to be visited valid as windows go
    // away.
    for (int i = Window::WindowCount() - 1; i >= 0; --i)
        delete Window::WindowAt(i);
    // Both lists are cleared so each test compares only the events it caused.
    testApp()->events.clear();
    testApp()->exceptions.clear();
}

void TstApplication::exceptionsReachTheApplication_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("menu handler") << "menu handler";
    QTest::newRow("timer action") << "timer action";
    QTest::newRow("window open") << "window open";
    QTest::newRow("control open") << "control open";
    QTest::newRow("key down") << "key down";
    QTest::newRow("qt event handler") << "qt handler";
}

void TstApplication::exceptionsReachTheApplication()
{
    QFETCH(QString, where);
    TestApplication *app = testApp();
    // Taken before the test acts, so the check below counts only this row's beep;
    // Event_UnhandledException beeps once per exception.
    const int beeps = beepCount();
    MenuBar bar;
    MenuItem *item = bar.Append(std::make_unique<MenuItem>(QStringLiteral("Thrower"), QStringLiteral("Thrower")));
    auto *window = new ThrowingWindow;
    auto *control = window->addControl(new ThrowingControl, 0, 0, 50, 50);
    Timer timer(window);

    if (where == QLatin1String("menu handler")) {
        // The item is named "Thrower" and the handler is registered as "thrower"; triggering the
        // item is expected to run this handler, which throws.
        app->AddMenuHandler(QStringLiteral("thrower"), []() -> bool { throw RuntimeException("menu handler"); });
        window->open();
        item->action()->trigger();
    } else if (where == QLatin1String("timer action")) {
        window->open();
        timer.setAction([] { throw RuntimeException("timer action"); });
        timer.setPeriod(0);
        timer.setMode(Timer::kModeSingle);
        // The timer fires later from the event loop, so the test waits for the exception instead
        // of checking at once.
        QTRY_COMPARE(app->exceptions.size(), 1);
    } else if (where == QLatin1String("window open")) {
        window->throwOnOpen = true;
        window->open();
        QVERIFY(window->isVisible()); // the window is open all the same
    } else if (where == QLatin1String("control open")) {
        window->addControlOpenHandler(control, [] { throw RuntimeException("control open"); });
        window->open();
        QVERIFY(window->isVisible()); // the other Open events still run
    } else if (where == QLatin1String("key down")) {
        window->throwOnKey = true;
        window->open();
        QTest::keyClick(window, Qt::Key_X);
    } else {
        window->open();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // ThrowingControl's mousePressEvent throws from inside Qt's own event dispatch.
        QTest::mouseClick(control, Qt::LeftButton);
    }

    QCOMPARE(app->exceptions.size(), 1);
    QCOMPARE(beepCount(), beeps + 1);
    // The key handler throws "key handler", not the row's name "key down", so these two rows check
    // only the count.
    if (where != QLatin1String("key down") && where != QLatin1String("qt handler"))
        QCOMPARE(app->exceptions.constFirst(), where);
    // The program goes on: the window still works and takes further events.
    QVERIFY(!window->isReleased());
    // Closing releases the window, which shows it still handles events after the exception.
    window->Close();
    QVERIFY(window->isReleased());
}

void TstApplication::cancelChordIsSeenWithoutFocus()
{
    auto *window = new Window;
    window->open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // No widget has the focus, so the chord below must be seen at window or application level.
    QVERIFY(!QApplication::focusWidget());
    (void)UserCancelled(); // start from a clean state

    // UserCancelled reads the pending press and clears it, which is why the second call returns
    // false.
    QTest::keyClick(window, Qt::Key_Period, Qt::ControlModifier);
    QVERIFY(UserCancelled());
    QVERIFY(!UserCancelled()); // reported once

    QTest::keyClick(window, Qt::Key_Period);
    QTest::keyClick(window, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    QVERIFY(!UserCancelled());

    // Also while a field has the focus.
    auto *field = window->addControl(new QLineEdit, 10, 10, 80, 20);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
    QVERIFY(UserCancelled());

    // A press nobody asked about is forgotten once the program waits for
    // input again: it must not stop the next long operation at its start.
    QTest::keyClick(field, Qt::Key_Period, Qt::ControlModifier);
    // A 1 ms event loop lets the program go idle, which discards the press nobody read.
    QEventLoop idle;
    QTimer::singleShot(1, &idle, &QEventLoop::quit);
    idle.exec();
    QVERIFY(!UserCancelled());
    window->Close();
}

void TstApplication::timerModes()
{
    Timer timer;
    int fired = 0;
    timer.setAction([&fired] { ++fired; });
    // The period is set before any mode, and the timer stays off until a mode is set.
    timer.setPeriod(1);
    QCOMPARE(timer.Mode(), int(Timer::kModeOff));

    timer.setMode(Timer::kModeSingle);
    QTRY_COMPARE(fired, 1);
    QCOMPARE(timer.Mode(), int(Timer::kModeOff)); // a single shot turns itself off

    timer.setMode(Timer::kModeMultiple);
    // Waits until at least four shots have fired; the mode stays on.
    QTRY_VERIFY(fired >= 4);
    QCOMPARE(timer.Mode(), int(Timer::kModeMultiple));
    timer.setMode(Timer::kModeOff);
    const int stoppedAt = fired;
    // Any value that is not a mode turns the timer off.
    timer.setMode(7); // not a mode: off
    QCOMPARE(timer.Mode(), int(Timer::kModeOff));
    // A negative period is raised to 0.
    timer.setPeriod(-5);
    QCOMPARE(timer.Period(), 0);
    // Even with a 0 period, processing events after the timer is off adds no shot.
    QCoreApplication::processEvents();
    QCOMPARE(fired, stoppedAt);
}

void TstApplication::handOverDeliversPaths()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("docs"));
    // handOver returns false when nothing listens at the path.
    QVERIFY(!DocumentHandOver::handOver(path, {QStringLiteral("/a")})); // nobody listens
    DocumentHandOver receiver;
    QList<QStringList> received;
    QVERIFY(receiver.listen(path, [&received](const QStringList &paths) { received.append(paths); }));
    // Paths with a space, non-ASCII letters and a newline must arrive unchanged, so the message
    // cannot be split on line breaks.
    const QStringList sent{QStringLiteral("/tmp/a picture.png"), QStringLiteral("/tmp/ünï/b.bmp"),
                           QStringLiteral("/tmp/line\nbreak.gif")};
    QVERIFY(DocumentHandOver::handOver(path, sent));
    // An empty list is still a message and arrives as an empty list.
    QVERIFY(DocumentHandOver::handOver(path, {}));
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(0), sent);
    QCOMPARE(received.at(1), QStringList());
}

void TstApplication::handOverDropsMalformedMessages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("expected"); // "dropped" when nothing arrives
    // Messages are "GND1" followed by NUL-terminated paths. A wrong start drops the whole message,
    // a relative path or an unterminated last path is left out alone, and paths are cleaned
    // ("/x/../a//b" becomes "/a/b"). "GND1rel/a\0/b\0" is 4+5+1+2+1 = 13 bytes.
    QTest::newRow("wrong-start") << QByteArray("XXXX/a\0", 7) << QStringList{"dropped"};
    QTest::newRow("relative-path-left-out") << QByteArray("GND1rel/a\0/b\0", 13) << QStringList{"/b"};
    QTest::newRow("unfinished-last-path") << QByteArray("GND1/a\0/b", 9) << QStringList{"/a"};
    QTest::newRow("cleaned-path") << QByteArray("GND1/x/../a//b\0", 15) << QStringList{"/a/b"};
    QByteArray tooMany("GND1");
    // Runs kMaxPaths+1 times, giving one path more than allowed, which drops the message.
    for (int i = 0; i <= DocumentHandOver::kMaxPaths; ++i)
        tooMany += QByteArray("/p") + QByteArray::number(i) + '\0';
    QTest::newRow("too-many-paths") << tooMany << QStringList{"dropped"};
    // The prefix, a slash and kMaxBytes more bytes exceed the limit, so the message is dropped.
    QTest::newRow("too-long") << QByteArray("GND1/") + QByteArray(DocumentHandOver::kMaxBytes, 'x')
                              << QStringList{"dropped"};
}

void TstApplication::handOverDropsMalformedMessages()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("docs"));
    DocumentHandOver receiver;
    QList<QStringList> received;
    QVERIFY(receiver.listen(path, [&received](const QStringList &paths) { received.append(paths); }));

    QLocalSocket sender;
    sender.connectToServer(path);
    QVERIFY(sender.waitForConnected(2000));
    sender.write(message);
    // Waits until every byte has left the sender before disconnecting, so the receiver gets the
    // whole message.
    QTRY_COMPARE(sender.bytesToWrite(), qint64(0));
    sender.disconnectFromServer();
    // A well-formed message sent afterwards shows that the bad one has been dealt with.
    QVERIFY(DocumentHandOver::handOver(path, {QStringLiteral("/marker")}));
    QTRY_VERIFY(!received.isEmpty() && received.constLast() == QStringList{"/marker"});
    // "dropped" means only the marker arrived.
    if (expected == QStringList{"dropped"})
        QCOMPARE(received.size(), 1);
    else
        QCOMPARE(received.constFirst(), expected);
}

void TstApplication::handOverReplacesStaleSocket()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("docs"));
    // A plain file sits where the socket should go; listen must still succeed and take over the
    // path.
    QFile stale(path); // left behind by a launch that crashed
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    DocumentHandOver receiver;
    QStringList received;
    QVERIFY(receiver.listen(path, [&received](const QStringList &paths) { received += paths; }));
    QVERIFY(DocumentHandOver::handOver(path, {QStringLiteral("/a")}));
    QTRY_COMPARE(received, QStringList{"/a"});
}

QProcessEnvironment TstApplication::probeEnvironment(const QTemporaryDir &runtime) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the probe run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // private to this test
    return env;
}

void TstApplication::commandLineDocumentsAfterOpen()
{
    QTemporaryDir runtime;
    QTemporaryDir work;
    QProcess probe;
    QProcessEnvironment env = probeEnvironment(runtime);
    // With 2, the probe quits through its Quit menu item after the second document, which closes
    // its window and then the application and exits with 0.
    env.insert(QStringLiteral("PROBE_QUIT_AFTER"), QStringLiteral("2"));
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(work.path());
    // "one.png" is relative, so the probe resolves it against the working directory, as the
    // expected "document" line shows.
    probe.start(QStringLiteral(GN_UI_PROBE), {QStringLiteral("one.png"), work.filePath(QStringLiteral("two.png"))});
    QTRY_COMPARE_WITH_TIMEOUT(probe.state(), QProcess::NotRunning, 20000);
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(linesOf(probe),
             QStringList({"constructed", "app-open", "splash-open", "app-open-end", "control-open", "window-open",
                          "document " + work.filePath("one.png"), "document " + work.filePath("two.png"),
                          "window-close", "app-close", "exit 0"}));
}

void TstApplication::launchOnAnotherDisplayRunsItsOwn()
{
    // Same user, same runtime folder, two displays: each display has its own
    // instance, and only a launch on the same display (":7.0" is ":7") hands over.
    QTemporaryDir runtime;
    QTemporaryDir work;
    const auto launch = [&](QProcess &probe, const char *display, const QStringList &documents) {
        QProcessEnvironment env = probeEnvironment(runtime);
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("PROBE_QUIT_AFTER"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        probe.setWorkingDirectory(work.path());
        probe.start(QStringLiteral(GN_UI_PROBE), documents);
    };
    QProcess first;
    launch(first, ":7", {});
    QStringList firstLines;
    // The first probe keeps running, so its output is read in pieces until "window-open" shows it
    // has fully started.
    QTRY_VERIFY_WITH_TIMEOUT((firstLines += linesOf(first)).contains(QStringLiteral("window-open")), 20000);

    QProcess other;
    launch(other, ":8", {QStringLiteral("other.png")});
    // The launch on display ":8" runs its own instance and gets "other.png" itself; with a limit
    // of 1 it then quits.
    QTRY_COMPARE_WITH_TIMEOUT(other.state(), QProcess::NotRunning, 20000);
    const QStringList otherLines = linesOf(other);
    QVERIFY2(otherLines.contains("document " + work.filePath("other.png")), qPrintable(otherLines.join('|')));

    QProcess same;
    launch(same, ":7.0", {QStringLiteral("same.png")});
    QTRY_COMPARE_WITH_TIMEOUT(same.state(), QProcess::NotRunning, 20000);
    // A launch on the same display hands its document over and prints nothing but its start and
    // exit.
    QCOMPARE(linesOf(same), QStringList({"constructed", "exit 0"}));
    // The first probe quits after receiving "same.png", its one document.
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 20000);
    firstLines += linesOf(first);
    QVERIFY2(firstLines.contains("document " + work.filePath("same.png")), qPrintable(firstLines.join('|')));
    QVERIFY2(!firstLines.contains("document " + work.filePath("other.png")), qPrintable(firstLines.join('|')));
}

void TstApplication::secondLaunchHandsOverAndExits()
{
    QTemporaryDir runtime;
    QTemporaryDir work;
    QProcess first;
    QProcessEnvironment env = probeEnvironment(runtime);
    env.insert(QStringLiteral("PROBE_QUIT_AFTER"), QStringLiteral("2"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(GN_UI_PROBE), {});
    QStringList firstLines;
    QTRY_VERIFY_WITH_TIMEOUT((firstLines += linesOf(first)).contains(QStringLiteral("window-open")), 20000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(work.path());
    // Both paths are relative to the second launch's working directory: "sub/a.png" becomes
    // work/sub/a.png and "../b.png" becomes the parent of work plus "/b.png".
    second.start(QStringLiteral(GN_UI_PROBE), {QStringLiteral("sub/a.png"), QStringLiteral("../b.png")});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(linesOf(second), QStringList({"constructed", "exit 0"})); // no event of its own

    // The first probe quits after receiving both documents (PROBE_QUIT_AFTER is 2).
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 20000);
    QCOMPARE(first.exitCode(), 0);
    firstLines += linesOf(first);
    const QString parent = QFileInfo(work.path()).absolutePath();
    QVERIFY2(firstLines.contains("document " + work.filePath("sub/a.png")), qPrintable(firstLines.join('|')));
    QVERIFY2(firstLines.contains("document " + parent + "/b.png"), qPrintable(firstLines.join('|')));
    QCOMPARE(firstLines.constLast(), QStringLiteral("exit 0"));
}

void TstApplication::quitClosesWindowsThenApplication()
{
    TestApplication *app = testApp();
    struct ClosingWindow : Window
    {
        QString name;
        bool quits = false;
        void Event_Close() override
        {
            note(name + QStringLiteral("-close"));
            if (quits)
                Application::instance()->Quit(); // as the main window does when it closes
        }
    };
    auto *back = new ClosingWindow;
    back->name = QStringLiteral("back");
    back->quits = true;
    // "back" is opened first and "front" second, so Quit closes front first.
    back->open();
    auto *front = new ClosingWindow;
    front->name = QStringLiteral("front");
    front->open();
    // Closing back calls Quit again from inside this Quit; the record must still show "app-close"
    // only once.
    app->Quit();
    // A second Quit after the application has closed adds no events.
    app->Quit();
    QCOMPARE(app->events, QStringList({"front-close", "back-close", "app-close"}));
    QCOMPARE(Window::WindowCount(), 0);
}

int main(int argc, char *argv[])
{
    TestApplication app(argc, argv); // not started: the first test starts it up
    TstApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_application.moc"
