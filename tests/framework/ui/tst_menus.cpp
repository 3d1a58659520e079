/*
 * Tests the menu model: a MenuBar tree of MenuItems that windows and the application show, the
 * commands those items send to handlers, the enabling pass that runs before a menu opens or a
 * shortcut acts, and the parsing and binding of shortcut notation. Every handler and enabling hook
 * writes a line to g_log, so each test checks the order of calls by comparing that log. init
 * clears the log, builds a fresh bar and gives it to the application. cleanup deletes every window
 * before it detaches and frees the bar that they were given.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include "framework/ui/KeyboardShortcut.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"
#include "TestApplication.h"

using namespace glyphnote;

namespace {

// The calls that reached handlers, in order.
QStringList g_log;

// A Window that writes its enabling pass and the commands it handles into g_log, each prefixed
// with its tag, so one log shows the order across several windows.
class LogWindow : public Window
{
public:
    // The frame defaults to Document; the enabling and shortcut tests pass Floating to get a tool
    // window.
    explicit LogWindow(const QString &tag, Frame frame = Frame::Document)
        : m_tag(tag)
    {
        setFrame(frame);
    }

    // An optional hook run during this window's enabling pass, which a test uses to set item
    // states at that moment, as enablingRunsBeforeMenuOpens does to enable FontRecognize.
    std::function<void()> enable;

    void Event_EnableMenuItems() override
    {
        // The pass is logged before the hook runs, so the log shows that the pass reached this
        // window even when no hook is set.
        g_log.append(m_tag + QStringLiteral(":enable"));
        if (enable)
            enable();
    }

    // Registers a handler that returns false, so the command is still offered to later handlers.
    // The name is logged as given, so "front:EDITPREFERENCES" shows which spelling matched.
    void handle(const QString &name)
    {
        AddMenuHandler(name, [this, name] {
            g_log.append(m_tag + QLatin1Char(':') + name);
            return false;
        });
    }

private:
    QString m_tag;
};

// An item whose own Action counts its calls and returns true, so a test can tell whether a command
// fell through to the item.
class CountingItem : public MenuItem
{
public:
    using MenuItem::MenuItem;
    int actions = 0;
    bool Action() override
    {
        ++actions;
        g_log.append(QStringLiteral("item-action"));
        return true;
    }
};

// Appends a plain item with the given shortcut notation and AutoEnable flag. The menu takes
// ownership of the unique_ptr, and the raw pointer it returns stays valid while the menu lives. An
// empty shortcut is the default.
MenuItem *addItem(MenuItem &menu, const QString &name, const QString &text, const QString &shortcut = QString(),
                  bool autoEnable = true)
{
    auto item = std::make_unique<MenuItem>(name, text);
    item->setKeyboardShortcut(shortcut);
    item->setAutoEnable(autoEnable);
    return menu.Append(std::move(item));
}

// A small bar in the shape of the program's: File and Edit menus.
std::unique_ptr<MenuBar> makeBar()
{
    auto bar = std::make_unique<MenuBar>();
    MenuItem *file = bar->Append(std::make_unique<MenuItem>(QStringLiteral("FileMenu"), QStringLiteral("&File")));
    addItem(*file, QStringLiteral("FileOpen"), QStringLiteral("Open"), QStringLiteral("Cmd+O"));
    // The text "-" makes this item a separator; findsItemsByNameInAnyCase checks this on both the
    // item and its QAction.
    addItem(*file, QStringLiteral("UntitledItem"), QStringLiteral("-"));
    // AutoEnable is off here, so the enabling pass leaves whatever state the test sets.
    addItem(*file, QStringLiteral("FilePrintSample"), QStringLiteral("Print Sample..."), QStringLiteral("Cmd+P"), false);
    MenuItem *edit = bar->Append(std::make_unique<MenuItem>(QStringLiteral("EditMenu"), QStringLiteral("&Edit")));
    addItem(*edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    // Cmd+, goes to Preferences here, and About in the later Help menu asks for the same chord.
    // sharedChordBelongsToFirstItem checks that only this first item gets it.
    edit->Append(std::make_unique<PrefsMenuItem>(QStringLiteral("EditPreferences"), QStringLiteral("Preferences...")))
        ->setKeyboardShortcut(QStringLiteral("Cmd+,"));
    MenuItem *font = bar->Append(std::make_unique<MenuItem>(QStringLiteral("FontMenu"), QStringLiteral("&Font")));
    // AutoEnable is off, so only a handler or the test decides whether Identify is enabled.
    addItem(*font, QStringLiteral("FontRecognize"), QStringLiteral("Identify"), QStringLiteral("Cmd+I"), false);
    MenuItem *help = bar->Append(std::make_unique<MenuItem>(QStringLiteral("HelpMenu"), QStringLiteral("&Help")));
    help->Append(std::make_unique<AppleMenuItem>(QStringLiteral("AppleAboutGlyphnote"), QStringLiteral("About")))
        ->setKeyboardShortcut(QStringLiteral("Cmd+,"));
    return bar;
}

// Returns the QMenu that the window's Qt menu bar shows under the given title. The match uses the
// text with its '&' mnemonic, and the result is null when the window has no QMenuBar or no menu of
// that title.
QMenu *shownMenu(Window *window, const QString &title)
{
    auto *bar = qobject_cast<QMenuBar *>(window->menuWidget());
    if (!bar)
        return nullptr;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

TestApplication *testApp()
{
    // The cast is unchecked; the tests rely on the running instance being a TestApplication.
    return static_cast<TestApplication *>(Application::instance());
}

} // namespace

class TstMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void notation_data();
    void notation();
    void findsItemsByNameInAnyCase();
    void commandReachesHandlersInOrder();
    void disabledItemDispatchesNothing();
    void oneModelShownByTwoWindows();
    void enablingRunsBeforeMenuOpens();
    void enablingRunsBeforeShortcutActs();
    void shortcutWorksFromFloatingWindow();
    void sharedChordBelongsToFirstItem();
    void menuClickDispatches();
    void emptyShortcutOrSeparatorIsNeverBound();

private:
    // Owned by the test for one test function; the application and the windows are handed only the
    // raw pointer.
    std::unique_ptr<MenuBar> m_bar;
};

void TstMenus::init()
{
    g_log.clear();
    // Logging "app-enable" shows where the application's part of the enabling pass falls relative
    // to the windows.
    testApp()->onEnableMenuItems = [] { g_log.append(QStringLiteral("app-enable")); };
    m_bar = makeBar();
    testApp()->setMenuBar(m_bar.get());
}

void TstMenus::cleanup()
{
    // Deleting from the last index down keeps the lower indices valid while the list shrinks.
    for (int i = Window::WindowCount() - 1; i >= 0; --i)
        delete Window::WindowAt(i);
    QCOMPARE(Window::WindowCount(), 0);
    // The bar is detached from the application before it is freed.
    testApp()->setMenuBar(nullptr);
    m_bar.reset();
}

void TstMenus::notation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("cmd letter") << "Cmd+O" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("cmd comma") << "Cmd+," << QKeySequence(Qt::CTRL | Qt::Key_Comma);
    QTest::newRow("cmd digit") << "Cmd+1" << QKeySequence(Qt::CTRL | Qt::Key_1);
    // The second '+' is the key itself, so "Cmd++" means Ctrl+Plus.
    QTest::newRow("cmd plus") << "Cmd++" << QKeySequence(Qt::CTRL | Qt::Key_Plus);
    QTest::newRow("lower case letter") << "cmd+i" << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("several modifiers") << "Option+Cmd+Shift+S"
                                       << QKeySequence(Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // In this notation "Cmd" becomes Qt's CTRL and "Ctrl" becomes META.
    QTest::newRow("notation control is meta") << "Ctrl+K" << QKeySequence(Qt::META | Qt::Key_K);
    QTest::newRow("named key") << "F1" << QKeySequence(Qt::Key_F1);
    // This row and the three after it (empty text, a modifier with no key, an unknown modifier and
    // two chords) all parse to an empty QKeySequence.
    QTest::newRow("empty") << "" << QKeySequence();
    QTest::newRow("modifier only") << "Cmd+" << QKeySequence();
    QTest::newRow("unknown modifier") << "Hyper+O" << QKeySequence();
    QTest::newRow("two keys") << "Cmd+O, Cmd+P" << QKeySequence();
}

void TstMenus::notation()
{
    QFETCH(QString, notation);
    QFETCH(QKeySequence, expected);
    QCOMPARE(keySequenceFromNotation(notation), expected);
}

void TstMenus::findsItemsByNameInAnyCase()
{
    // Names match in any case. Child looks only at direct children, while FindItem searches the
    // whole tree below the bar.
    MenuItem *edit = m_bar->Child(QStringLiteral("editmenu"));
    QVERIFY(edit);
    QCOMPARE(edit->Name(), QStringLiteral("EditMenu"));
    QCOMPARE(edit->Child(QStringLiteral("EDITPREFERENCES")), m_bar->FindItem(QStringLiteral("editpreferences")));
    QVERIFY(dynamic_cast<PrefsMenuItem *>(m_bar->FindItem(QStringLiteral("EditPreferences"))));
    QVERIFY(!m_bar->Child(QStringLiteral("EditPreferences"))); // not a direct child of the bar
    QVERIFY(!m_bar->FindItem(QStringLiteral("NoSuchItem")));
    // Indices out of range, both -1 and Count(), give null rather than an item.
    QVERIFY(!m_bar->Item(-1));
    QVERIFY(!m_bar->Item(m_bar->Count()));
    MenuItem *separator = m_bar->FindItem(QStringLiteral("UntitledItem"));
    QVERIFY(separator->isSeparator());
    QVERIFY(separator->action()->isSeparator());
    // Mnemonics stay in the text.
    QCOMPARE(m_bar->FindItem(QStringLiteral("EditPaste"))->action()->text(), QStringLiteral("&Paste"));
}

void TstMenus::commandReachesHandlersInOrder()
{
    // back is opened first and front second; activating back below makes the window opened earlier
    // the active one.
    auto *back = new LogWindow(QStringLiteral("back"));
    auto *front = new LogWindow(QStringLiteral("front"));
    for (LogWindow *window : {back, front}) {
        window->setMenuBar(m_bar.get());
        window->open();
    }
    // Three spellings of one name register on two windows and the application, showing that the
    // match ignores case.
    back->handle(QStringLiteral("EditPreferences"));
    front->handle(QStringLiteral("EDITPREFERENCES"));
    front->handle(QStringLiteral("FileOpen"));
    testApp()->AddMenuHandler(QStringLiteral("editpreferences"), [] {
        g_log.append(QStringLiteral("app:editpreferences"));
        return false;
    });
    back->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(back));

    m_bar->FindItem(QStringLiteral("EditPreferences"))->action()->trigger();
    // Active window first, then the others front to back, then the application;
    // each returns false, so every one runs once.
    QCOMPARE(g_log, QStringList({"back:EditPreferences", "front:EDITPREFERENCES", "app:editpreferences"}));

    // A handler that returns true ends the offer, and the item's own action is not run.
    auto item = std::make_unique<CountingItem>(QStringLiteral("Custom"), QStringLiteral("Custom"));
    // The raw pointer is kept before the unique_ptr is moved into the menu.
    CountingItem *custom = item.get();
    m_bar->Child(QStringLiteral("FileMenu"))->Append(std::move(item));
    custom->action()->trigger();
    QCOMPARE(custom->actions, 1); // no handler: the item's own action runs
    // "custom" matches the item "Custom" in any case; its handler returns true, so the count stays
    // at 1.
    front->AddMenuHandler(QStringLiteral("custom"), [] { return true; });
    custom->action()->trigger();
    QCOMPARE(custom->actions, 1);
}

void TstMenus::disabledItemDispatchesNothing()
{
    auto *window = new LogWindow(QStringLiteral("w"));
    window->open();
    window->handle(QStringLiteral("FontRecognize"));
    MenuItem *identify = m_bar->FindItem(QStringLiteral("FontRecognize"));
    identify->setEnabled(false);
    // Emitting triggered directly skips QAction's own disabled check, so an empty log shows that
    // the model itself refuses the command.
    emit identify->action()->triggered(); // even when Qt would let it through
    QVERIFY(g_log.isEmpty());
    identify->setEnabled(true);
    identify->action()->trigger();
    QCOMPARE(g_log, QStringList({"w:FontRecognize"}));
}

// Each window builds its own QMenu from the same model, but the menus hold the very same QActions,
// so one change to a MenuItem shows in both windows.
void TstMenus::oneModelShownByTwoWindows()
{
    auto *first = new LogWindow(QStringLiteral("first"));
    auto *second = new LogWindow(QStringLiteral("second"));
    first->setMenuBar(m_bar.get());
    second->setMenuBar(m_bar.get());
    QMenu *firstFile = shownMenu(first, QStringLiteral("&File"));
    QMenu *secondFile = shownMenu(second, QStringLiteral("&File"));
    QVERIFY(firstFile && secondFile && firstFile != secondFile);
    // The three actions are Open, the separator and Print Sample; index 2 below is Print Sample.
    QCOMPARE(firstFile->actions().size(), 3);
    QCOMPARE(firstFile->actions(), secondFile->actions()); // the very same QActions

    MenuItem *print = m_bar->FindItem(QStringLiteral("FilePrintSample"));
    print->setEnabled(false);
    QVERIFY(!firstFile->actions().at(2)->isEnabled());
    QVERIFY(!secondFile->actions().at(2)->isEnabled());
    print->setEnabled(true);
    QVERIFY(secondFile->actions().at(2)->isEnabled());

    // A whole menu disabled through the model is disabled in both bars.
    m_bar->Child(QStringLiteral("FileMenu"))->setEnabled(false);
    // Disabling the FileMenu item disables the menuAction of each QMenu that shows it.
    QVERIFY(!firstFile->menuAction()->isEnabled());
    QVERIFY(!secondFile->menuAction()->isEnabled());
}

void TstMenus::enablingRunsBeforeMenuOpens()
{
    auto *main = new LogWindow(QStringLiteral("main"));
    // results is a floating window without a menu bar; it is made active so the test can show that
    // the inactive main window still takes part in the pass.
    auto *results = new LogWindow(QStringLiteral("results"), Window::Frame::Floating);
    main->setMenuBar(m_bar.get());
    MenuItem *paste = m_bar->FindItem(QStringLiteral("EditPaste"));          // AutoEnable on
    MenuItem *print = m_bar->FindItem(QStringLiteral("FilePrintSample"));    // AutoEnable off
    MenuItem *identify = m_bar->FindItem(QStringLiteral("FontRecognize"));   // AutoEnable off
    // This hook runs during main's pass, after the application's pass, and enables an item whose
    // AutoEnable is off.
    main->enable = [identify] { identify->setEnabled(true); };
    paste->setEnabled(false);
    print->setEnabled(false);
    identify->setEnabled(false);
    main->open();
    results->open();
    results->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(results));
    // Clearing the log here counts only the pass that the popup triggers.
    g_log.clear();

    QMenu *file = shownMenu(main, QStringLiteral("&File"));
    file->popup(main->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(file->isVisible());
    // The application first, then every window from the back to the front: the
    // main window has its say although the floating window is active.
    QCOMPARE(g_log, QStringList({"app-enable", "main:enable", "results:enable"}));
    QVERIFY(paste->Enabled());    // AutoEnable on: enabled by the pass
    QVERIFY(!print->Enabled());   // AutoEnable off: keeps the state the program set
    QVERIFY(identify->Enabled()); // enabled by the main window's handler
    file->close();
}

void TstMenus::enablingRunsBeforeShortcutActs()
{
    auto *main = new LogWindow(QStringLiteral("main"));
    main->setMenuBar(m_bar.get());
    main->handle(QStringLiteral("FontRecognize"));
    MenuItem *identify = m_bar->FindItem(QStringLiteral("FontRecognize"));
    bool allowed = false;
    // The hook sets Identify to whatever allowed holds when the key arrives, so the first chord
    // finds it disabled and the second finds it enabled.
    main->enable = [&] { identify->setEnabled(allowed); };
    identify->setEnabled(false);
    auto *field = main->addControl(new QLineEdit, 10, 10, 100, 20);
    main->open();
    QVERIFY(QTest::qWaitForWindowActive(main));
    field->setFocus();

    // Disabled by the program and left disabled by the enabling pass: no command.
    QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!g_log.contains("main:FontRecognize"));
    QVERIFY(g_log.contains("main:enable"));

    // Still disabled when the key comes, but the pass enables it first.
    g_log.clear();
    allowed = true;
    QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
    // The order is the application's pass, then the window's pass, then the command, which now
    // goes through because the pass enabled the item.
    QCOMPARE(g_log, QStringList({"app-enable", "main:enable", "main:FontRecognize"}));
    QVERIFY(field->text().isEmpty());
}

void TstMenus::shortcutWorksFromFloatingWindow()
{
    auto *main = new LogWindow(QStringLiteral("main"));
    main->setMenuBar(m_bar.get());
    main->handle(QStringLiteral("FileOpen"));
    // The tool window has no menu bar of its own; the chord pressed in it still reaches the
    // handler that the main window registered.
    auto *tool = new LogWindow(QStringLiteral("tool"), Window::Frame::Floating);
    main->open();
    tool->open();
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    // activeProgramWindow reports the floating window as the active one.
    QCOMPARE(Window::activeProgramWindow(), tool);
    g_log.clear();
    QTest::keyClick(tool, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(g_log.contains("main:FileOpen"));
}

void TstMenus::sharedChordBelongsToFirstItem()
{
    auto *main = new LogWindow(QStringLiteral("main"));
    main->setMenuBar(m_bar.get());
    main->handle(QStringLiteral("EditPreferences"));
    main->handle(QStringLiteral("AppleAboutGlyphnote"));
    main->open();
    QVERIFY(QTest::qWaitForWindowActive(main));

    MenuItem *prefs = m_bar->FindItem(QStringLiteral("EditPreferences"));
    MenuItem *about = m_bar->FindItem(QStringLiteral("AppleAboutGlyphnote"));
    // Preferences comes before About in bar order, so Preferences holds the bound chord and
    // About's boundShortcut is empty.
    QCOMPARE(prefs->boundShortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QVERIFY(about->boundShortcut().isEmpty());
    // The later item still shows the chord.
    QVERIFY(about->action()->text().endsWith(QLatin1Char('\t') + QKeySequence(Qt::CTRL | Qt::Key_Comma)
                                                                     .toString(QKeySequence::NativeText)));
    QTest::keyClick(main, Qt::Key_Comma, Qt::ControlModifier);
    QVERIFY(g_log.contains("main:EditPreferences"));
    QVERIFY(!g_log.contains("main:AppleAboutGlyphnote"));
}

void TstMenus::menuClickDispatches()
{
    auto *main = new LogWindow(QStringLiteral("main"));
    main->setMenuBar(m_bar.get());
    main->handle(QStringLiteral("EditPaste"));
    main->open();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QMenu *edit = shownMenu(main, QStringLiteral("&Edit"));
    edit->popup(main->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(edit->isVisible());
    QAction *paste = m_bar->FindItem(QStringLiteral("EditPaste"))->action();
    // The click lands at the centre of Paste's rectangle in the open menu; QTRY_VERIFY waits
    // because the command may be sent after the click's own events are handled.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(paste).center());
    QTRY_VERIFY(g_log.contains("main:EditPaste"));
}

void TstMenus::emptyShortcutOrSeparatorIsNeverBound()
{
    MenuItem *file = m_bar->Child(QStringLiteral("FileMenu"));
    // "Cmd+" parses to an empty sequence, so nothing is bound for it.
    addItem(*file, QStringLiteral("Broken"), QStringLiteral("Broken"), QStringLiteral("Cmd+"));
    // A separator is never bound, even with a valid Cmd+D.
    addItem(*file, QStringLiteral("Dash"), QStringLiteral("-"), QStringLiteral("Cmd+D"));
    QVERIFY(file->Child(QStringLiteral("Broken"))->boundShortcut().isEmpty());
    QVERIFY(file->Child(QStringLiteral("Dash"))->boundShortcut().isEmpty());
    // A shortcut changed later moves to the new chord.
    MenuItem *open = file->Child(QStringLiteral("FileOpen"));
    // Changing the shortcut rebinds the action to Ctrl+Shift+O and removes the old Ctrl+O from the
    // bar's bound list.
    open->setKeyboardShortcut(QStringLiteral("Cmd+Shift+O"));
    QCOMPARE(open->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    const std::vector<QKeySequence> &bound = m_bar->boundShortcuts();
    QVERIFY(std::find(bound.begin(), bound.end(), QKeySequence(Qt::CTRL | Qt::Key_O)) == bound.end());
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstMenus)
#include "tst_menus.moc"
