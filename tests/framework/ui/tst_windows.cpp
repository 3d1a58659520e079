/*
 * Tests Window: the single implicit instance, the front-to-back window list, the steps of opening,
 * modal showing, frames and the close box, content size apart from the menu bar, size limits, how
 * locked controls follow a resize, resize events, where keys and clicks go, default and cancel
 * buttons, the mapping of keys to key-down text, and control fonts. EventWindow writes each event
 * into its own log with the value that a test compares. cleanup first runs pending deferred
 * deletes, so windows that deleted themselves are gone, then deletes the rest and checks that no
 * top-level widget is left.
 */
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include "framework/ui/Anchoring.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"
#include "TestApplication.h"

using namespace glyphnote;

namespace {

// A Window that logs each event it gets, with the content width for resizes and the point for
// clicks. Its key and mouse handlers return false, so the event counts as not taken.
class EventWindow : public Window
{
public:
    QStringList log;
    std::function<void()> onOpen;

    void Event_Open() override
    {
        log.append(QStringLiteral("open"));
        if (onOpen)
            onOpen();
    }
    void Event_Close() override { log.append(QStringLiteral("close")); }
    void Event_Resizing() override { log.append(QStringLiteral("resizing %1").arg(Width())); }
    void Event_Resized() override { log.append(QStringLiteral("resized %1").arg(Width())); }
    bool Event_KeyDown(const QString &key) override
    {
        // A key is logged as the code of its first character, or -1 when the key-down text is
        // empty.
        log.append(QStringLiteral("key %1").arg(key.isEmpty() ? -1 : key.at(0).unicode()));
        return false;
    }
    bool Event_MouseDown(int x, int y) override
    {
        log.append(QStringLiteral("mouse %1,%2").arg(x).arg(y));
        return false;
    }
};

class Solo : public EventWindow
{
public:
    // instance() gets or creates the single implicit Solo; hasInstance() checks for one without
    // creating it.
    static Solo *instance() { return implicitInstance<Solo>(); }
    static bool hasInstance() { return hasImplicitInstance<Solo>(); }
};

// A one-item bar, enough to give a window a Qt menu bar above its content.
std::unique_ptr<MenuBar> makeBar()
{
    auto bar = std::make_unique<MenuBar>();
    bar->Append(std::make_unique<MenuItem>(QStringLiteral("FileMenu"), QStringLiteral("&File")))
        ->Append(std::make_unique<MenuItem>(QStringLiteral("FileOpen"), QStringLiteral("Open")));
    return bar;
}

} // namespace

class TstWindows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void implicitInstanceIsSingleUntilClosed();
    void openWindowsFrontToBack();
    void openRunsControlHandlersFirst();
    void showModalReturnsWhenClosed();
    void framesAndCloseBox();
    void contentSizeExcludesMenuBar();
    void sizeLimits();
    void anchoredRect_data();
    void anchoredRect();
    void locksFollowARealResize();
    void resizeEvents();
    void keyAndMouseEvents();
    void defaultAndCancelButtons();
    void keyDownText_data();
    void keyDownText();
    void controlFontUsesPixels();
};

void TstWindows::cleanup()
{
    // Windows that were closed delete themselves later, so pending deferred deletes are run first,
    // before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting from the last index down keeps the lower indices valid while the list shrinks.
    for (int i = Window::WindowCount() - 1; i >= 0; --i)
        delete Window::WindowAt(i);
    QCOMPARE(Window::WindowCount(), 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TstWindows::implicitInstanceIsSingleUntilClosed()
{
    QVERIFY(!Solo::hasInstance());
    // The first call creates the window, opens it (its log reads "open") and shows it.
    Solo *first = Solo::instance();
    QVERIFY(Solo::hasInstance());
    QCOMPARE(Solo::instance(), first);
    QCOMPARE(first->log, QStringList({"open"}));
    QVERIFY(first->isVisible());

    QPointer<Solo> closed = first;
    first->Close();
    // After Close the instance is released at once, so the next call below makes a new window even
    // though the old one is not yet deleted.
    QVERIFY(!Solo::hasInstance()); // released at once, before the deferred delete
    QCOMPARE(closed->log, QStringList({"open", "close"}));
    Solo *second = Solo::instance();
    QVERIFY(second != first);
    QCOMPARE(second->log, QStringList({"open"}));
    QTRY_VERIFY(closed.isNull()); // the closed window deletes itself

    // A window whose Open event closes it is released when the accessor returns.
    second->Close();
    QTRY_VERIFY(!Solo::hasInstance());
}

void TstWindows::openWindowsFrontToBack()
{
    // The list runs front to back, so the window opened last, c, is at index 0 and the one opened
    // first, a, is at index 2.
    auto *a = new EventWindow;
    auto *b = new EventWindow;
    auto *c = new EventWindow;
    for (Window *w : {a, b, c})
        w->open();
    QCOMPARE(Window::WindowCount(), 3);
    QCOMPARE(Window::WindowAt(0), c);
    QCOMPARE(Window::WindowAt(2), a);
    QVERIFY(!Window::WindowAt(3));
    QVERIFY(!Window::WindowAt(-1));

    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    // Activating a moves it to the front while the others keep their order: a, c, b.
    QCOMPARE(Window::WindowAt(0), a);
    QCOMPARE(Window::WindowAt(1), c);
    QCOMPARE(Window::WindowAt(2), b);

    // Closing c removes it from the list at once, leaving a, b.
    c->Close();
    QCOMPARE(Window::WindowCount(), 2);
    QCOMPARE(Window::WindowAt(1), b);
}

void TstWindows::openRunsControlHandlersFirst()
{
    auto *w = new EventWindow;
    auto *label = w->addControl(new QLabel, 0, 0, 10, 10);
    auto *gone = w->addControl(new QLabel, 0, 0, 10, 10);
    // Control open handlers run in the order they were added, before Event_Open and while the
    // window is still hidden ("visible 0").
    w->addControlOpenHandler(label, [w] { w->log.append(QStringLiteral("label open, visible %1").arg(w->isVisible())); });
    w->addControlOpenHandler(gone, [w] { w->log.append(QStringLiteral("deleted control open")); });
    w->addControlOpenHandler(label, [w] { w->log.append(QStringLiteral("label open 2")); });
    // The deleted control's handler never runs, since its line is missing from the log below.
    delete gone;
    w->onOpen = [w] { w->log.append(QStringLiteral("visible %1").arg(w->isVisible())); };
    w->open();
    // A second open does nothing.
    w->open(); // once only
    QCOMPARE(w->log, QStringList({"label open, visible 0", "label open 2", "open", "visible 1"}));
    // A control added after opening opens at once.
    w->addControlOpenHandler(label, [w] { w->log.append(QStringLiteral("late")); });
    QCOMPARE(w->log.constLast(), QStringLiteral("late"));

    // Not visible on open: opened, but not shown until Show.
    auto *hidden = new EventWindow;
    // With this off, open raises the Open event but leaves the window hidden until Show is called.
    hidden->setVisibleOnOpen(false);
    hidden->open();
    QCOMPARE(hidden->log, QStringList({"open"}));
    QVERIFY(!hidden->isVisible());
    hidden->Show();
    QVERIFY(hidden->isVisible());
}

void TstWindows::showModalReturnsWhenClosed()
{
    auto *w = new EventWindow;
    w->open();
    QPointer<EventWindow> watch = w;
    bool wasModal = false;
    // The timer fires inside ShowModal's loop, checks that the window is the active modal widget
    // and then closes it, which lets ShowModal return.
    QTimer::singleShot(0, w, [w, &wasModal] {
        wasModal = w->isModal() && QApplication::activeModalWidget() == w;
        w->Close();
    });
    w->ShowModal();
    QVERIFY(wasModal);
    // The window still exists after ShowModal returns, but it has been released.
    QVERIFY(watch);
    QVERIFY(watch->isReleased());
    QCOMPARE(watch->log, QStringList({"open", "close"}));
    // A closed window does not show again.
    watch->ShowModal();
    QVERIFY(!watch->isVisible());
}

void TstWindows::framesAndCloseBox()
{
    auto *floating = new EventWindow;
    floating->setFrame(Window::Frame::Floating);
    // Floating maps to Qt::Tool and PlainBox to a frameless window.
    QCOMPARE(floating->windowType(), Qt::Tool);
    auto *box = new EventWindow;
    box->setFrame(Window::Frame::PlainBox);
    QVERIFY(box->windowFlags().testFlag(Qt::FramelessWindowHint));

    auto *noCloseBox = new EventWindow;
    // Turning off all three buttons also removes the close-button hint.
    noCloseBox->setWindowButtons(false, false, false);
    QVERIFY(!noCloseBox->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    noCloseBox->open();
    // A close request from the window system is refused; the program's own Close works.
    QCloseEvent request;
    // The event is marked spontaneous, as a close request from the window system would be. The
    // window refuses it and stays unreleased, while the program's own Close still releases it.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QCoreApplication::instance()->notify(noCloseBox, &request); // delivered as the window system would
    QVERIFY(!request.isAccepted());
    QVERIFY(!noCloseBox->isReleased());
    noCloseBox->Close();
    QVERIFY(noCloseBox->isReleased());
}

void TstWindows::contentSizeExcludesMenuBar()
{
    auto bar = makeBar();
    auto *w = new EventWindow;
    w->setMenuBar(bar.get());
    // The size given is the content area's; Width and Height report it, and the whole window is
    // taller by the menu bar.
    w->setContentSize(300, 325);
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->content()->size(), QSize(300, 325));
    QCOMPARE(w->Width(), 300);
    QCOMPARE(w->Height(), 325);
    QVERIFY(w->height() > 325); // the menu bar sits above the content area
    // Only the content width changes. QTRY_COMPARE waits for the resize to go through the window
    // system.
    w->setWidth(400);
    QTRY_COMPARE(w->content()->width(), 400);
    QCOMPARE(w->content()->height(), 325);
    w->Close();
}

void TstWindows::sizeLimits()
{
    auto bar = makeBar();
    auto *w = new EventWindow;
    w->setMenuBar(bar.get());
    w->setMinimumContentSize(300, 300);
    // The maximum height of 200 is below the minimum of 300, so 300 is used for height, while the
    // maximum width of 500 stays.
    w->setMaximumContentSize(500, 200); // a maximum below the minimum counts as the minimum
    // The size is clamped before opening: 100 rises to 300, and 400 falls to the effective maximum
    // height of 300.
    w->setContentSize(100, 400);
    QCOMPARE(w->Width(), 300);
    QCOMPARE(w->Height(), 300);
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->resize(50, 50);
    QTRY_COMPARE(w->content()->size(), QSize(300, 300));
    w->resize(900, 900);
    // A resize to 900 x 900 gives a content size of 500 x 300, the maximum width and the clamped
    // height.
    QTRY_COMPARE(w->content()->size(), QSize(500, 300));

    auto *fixed = new EventWindow;
    fixed->setContentSize(302, 111);
    // A window that cannot be resized keeps 302 x 111 when resize is asked for.
    fixed->setResizable(false);
    fixed->open();
    fixed->resize(600, 600);
    QTRY_COMPARE(fixed->content()->size(), QSize(302, 111));
}

void TstWindows::anchoredRect_data()
{
    QTest::addColumn<int>("locks");
    QTest::addColumn<QSize>("delta");
    QTest::addColumn<QRect>("expected");
    const int l = int(Lock::Left), t = int(Lock::Top), r = int(Lock::Right), b = int(Lock::Bottom);
    // The control starts at (20, 14), 100 x 40.
    QTest::newRow("left top stays") << (l | t) << QSize(100, 50) << QRect(20, 14, 100, 40);
    QTest::newRow("no locks stays") << 0 << QSize(100, 50) << QRect(20, 14, 100, 40);
    // With all four locks the size grows by the change: 100 + 100 = 200 wide and 40 + 50 = 90
    // high.
    QTest::newRow("all four stretch") << (l | t | r | b) << QSize(100, 50) << QRect(20, 14, 200, 90);
    // Right and bottom alone move the control by the change, to (20 + 100, 14 + 50) = (120, 64).
    QTest::newRow("right bottom move") << (r | b) << QSize(100, 50) << QRect(120, 64, 100, 40);
    QTest::newRow("left right bottom") << (l | r | b) << QSize(100, 50) << QRect(20, 64, 200, 40);
    // Bottom without top moves y by the change: 14 - 4 = 10.
    QTest::newRow("left bottom") << (l | b) << QSize(-10, -4) << QRect(20, 10, 100, 40);
    QTest::newRow("top right") << (t | r) << QSize(-10, -4) << QRect(10, 14, 100, 40);
    // The width can go negative with no clamp: 100 - 150 = -50.
    QTest::newRow("shrinks below zero") << (l | r) << QSize(-150, 0) << QRect(20, 14, -50, 40);
}

void TstWindows::anchoredRect()
{
    QFETCH(int, locks);
    QFETCH(QSize, delta);
    QFETCH(QRect, expected);
    QCOMPARE(glyphnote::anchoredRect(QRect(20, 14, 100, 40), delta, Locks::fromInt(locks)), expected);
}

void TstWindows::locksFollowARealResize()
{
    // The main window's layout: 300 x 325 with controls locked as drawn.
    auto *w = new EventWindow;
    w->setContentSize(300, 325);
    auto *canvas = w->addControl(new QLabel, 20, 14, 123, 141, Lock::Left | Lock::Top | Lock::Right | Lock::Bottom);
    auto *button = w->addControl(new QLabel, 199, 286, 81, 20, Lock::Right | Lock::Bottom);
    auto *field = w->addControl(new QLabel, 113, 252, 60, 20, Lock::Left | Lock::Right | Lock::Bottom);
    auto *label = w->addControl(new QLabel, 20, 253, 81, 20, Lock::Left | Lock::Bottom);
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The content grows by 100 x 50, to 400 x 375, since this window has no menu bar. The canvas,
    // with all four locks, grows to 223 x 191. The button moves by the change, to (299, 336). The
    // field widens to 160 and moves down to 302. The label only moves down, to 303.
    w->resize(400, w->height() + 50);
    QTRY_COMPARE(w->Width(), 400);
    QCOMPARE(canvas->geometry(), QRect(20, 14, 223, 191));
    QCOMPARE(button->geometry(), QRect(299, 336, 81, 20));
    QCOMPARE(field->geometry(), QRect(113, 302, 160, 20));
    QCOMPARE(label->geometry(), QRect(20, 303, 81, 20));

    // Code moves a control: later passes start from where the code put it.
    canvas->setGeometry(20, 14, 50, 191);
    w->setContentSize(420, 375);
    // The pass starts from the 50 that the code set, so growing by 20 gives a width of 70.
    QCOMPARE(canvas->geometry(), QRect(20, 14, 70, 191));

    // Shrinking past a control's width and growing back restores it.
    auto *narrow = w->addControl(new QLabel, 10, 10, 30, 10, Lock::Left | Lock::Right);
    // Shrinking by 50 makes the width 30 - 50 = -20, which shows as 0. Growing back by 50 gives
    // 30, not 50, so the next pass does not start from the clamped 0.
    w->setContentSize(370, 375);
    QCOMPARE(narrow->width(), 0);
    w->setContentSize(420, 375);
    QCOMPARE(narrow->width(), 30);
}

void TstWindows::resizeEvents()
{
    auto *w = new EventWindow;
    w->setContentSize(300, 300);
    // Size changes before opening raise no events.
    w->setContentSize(310, 300); // before opening: no events
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->log.clear();
    w->setWidth(350);
    w->setWidth(360);
    // Resizing comes with each change; Resized once the changes have settled.
    QCOMPARE(w->log, QStringList({"resizing 350", "resizing 360"}));
    // Resized comes once, after the changes, with the final width of 360.
    QTRY_COMPARE(w->log.size(), 3);
    QCOMPARE(w->log.constLast(), QStringLiteral("resized 360"));
    w->setWidth(360); // no change, no event
    // Pending events get a chance to run, so a missing event cannot be a late one.
    QTest::qWait(0);
    QCOMPARE(w->log.size(), 3);
}

void TstWindows::keyAndMouseEvents()
{
    auto *w = new EventWindow;
    auto *field = w->addControl(new QLineEdit, 10, 10, 100, 20);
    auto *picture = w->addControl(new QLabel(QStringLiteral("picture")), 50, 60, 100, 40);
    w->open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->log.clear();

    // With no control focused the window gets the key.
    QTest::keyClick(w, Qt::Key_A);
    QTest::keyClick(w, Qt::Key_Left);
    // A focused field takes typing, but passes on what it does not use; a
    // modifier key alone raises nothing.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_B);
    QTest::keyClick(field, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("b"));
    // 'a' arrives as 97 and Left as 28 while no control has the focus. The field keeps 'b' and
    // passes on Ctrl+. as 46.
    QCOMPARE(w->log, QStringList({"key 97", "key 28", "key 46"}));

    w->log.clear();
    QTest::mouseClick(w->content(), Qt::LeftButton, {}, QPoint(5, 200));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(3, 4)); // a label passes clicks on
    // A click on the content area is logged where it lands; the click on the label at (50, 60) is
    // passed on as (50 + 3, 60 + 4) = (53, 64).
    QCOMPARE(w->log, QStringList({"mouse 5,200", "mouse 53,64"}));
}

void TstWindows::defaultAndCancelButtons()
{
    auto *w = new EventWindow;
    auto *field = w->addControl(new QLineEdit, 10, 10, 60, 20);
    auto *identify = w->addControl(new QPushButton(QStringLiteral("Identify")), 100, 10, 80, 20);
    auto *cancel = w->addControl(new QPushButton(QStringLiteral("Cancel")), 100, 40, 80, 20);
    w->setDefaultButton(identify);
    w->setCancelButton(cancel);
    int identified = 0;
    int cancelled = 0;
    connect(identify, &QPushButton::clicked, [&identified] { ++identified; });
    connect(cancel, &QPushButton::clicked, [&cancelled] { ++cancelled; });
    w->open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    field->setFocus();

    identify->setEnabled(false);
    // While the default button is disabled, Return clicks nothing and reaches the window as key
    // 13.
    QTest::keyClick(field, Qt::Key_Return); // disabled: Return does nothing but reach the window
    QCOMPARE(identified, 0);
    QCOMPARE(w->log.constLast(), QStringLiteral("key 13"));
    identify->setEnabled(true);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(identified, 2);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(cancelled, 1);
    // When a button is pressed by Return, Enter or Escape, the key is not passed to the window, so
    // only the earlier Return is logged.
    QCOMPARE(w->log, QStringList({"open", "key 13"})); // pressed buttons take the keys
}

void TstWindows::keyDownText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << 97;
    QTest::newRow("return") << int(Qt::Key_Return) << "\r" << 13;
    // Enter gives 3, not the 13 its "\r" text would give.
    QTest::newRow("enter") << int(Qt::Key_Enter) << "\r" << 3;
    // Escape, Delete and Down carry no text, yet each maps to a code (27, 127, 31).
    QTest::newRow("escape") << int(Qt::Key_Escape) << "" << 27;
    QTest::newRow("delete") << int(Qt::Key_Delete) << "" << 127;
    QTest::newRow("down") << int(Qt::Key_Down) << "" << 31;
    // A key with no mapping and no text gives an empty result, compared as -1.
    QTest::newRow("no text") << int(Qt::Key_F5) << "" << -1;
}

void TstWindows::keyDownText()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, expected);
    const QString result = glyphnote::keyDownText(key, text);
    QCOMPARE(result.isEmpty() ? -1 : int(result.at(0).unicode()), expected);
}

void TstWindows::controlFontUsesPixels()
{
    // The size is taken as pixels, so pixelSize reads back 12.
    QCOMPARE(controlFont(QStringLiteral("System"), 12).pixelSize(), 12);
    QCOMPARE(controlFont(QStringLiteral("DejaVu Sans"), 9).family(), QStringLiteral("DejaVu Sans"));
    // An empty name with size 0 gives the system's general font.
    QCOMPARE(controlFont(QString(), 0), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstWindows)
#include "tst_windows.moc"
