// The menu bar: its menus and items with their names, classes, texts, shortcuts
// and enabling flags, the shared Cmd+, chord, the state right after it is
// built, and the FilePrintSample() accessor reaching the item a window shows.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/MenuBar1.h"
#include "framework/ui/TestApplication.h"
#include "framework/ui/Window.h"

using namespace glyphnote;

namespace {

// Checks the listed classes in this order and returns the first that matches; anything else is
// reported as plain "MenuItem".
QString classOf(MenuItem *item)
{
    if (dynamic_cast<QuitMenuItem *>(item))
        return QStringLiteral("QuitMenuItem");
    if (dynamic_cast<PrefsMenuItem *>(item))
        return QStringLiteral("PrefsMenuItem");
    if (dynamic_cast<AppleMenuItem *>(item))
        return QStringLiteral("AppleMenuItem");
    if (dynamic_cast<MenuBar *>(item))
        return QStringLiteral("MenuBar");
    return QStringLiteral("MenuItem");
}

// A bare window showing the menu bar, as the program's windows do.
class MenuWindow : public Window
{
public:
    // Every MenuWindow shows the single shared MenuBar1 instance.
    MenuWindow() { setMenuBar(MenuBar1::instance()); }
};

} // namespace

class TstMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void menusInOrder();
    void itemsAsBuilt_data();
    void itemsAsBuilt();
    void sharedPreferencesChord();
    void onlyPrintSampleAndIdentifyStartDisabled();
    void printSampleAccessorReachesShownItem();
    void windowShowsMenusAndShortcuts();
};

void TstMenuBar::menusInOrder()
{
    MenuBar1 *bar = MenuBar1::instance();
    // A second call returns the same object.
    QCOMPARE(MenuBar1::instance(), bar);
    const QStringList names{"FileMenu", "EditMenu", "FontMenu", "WindowMenu", "HelpMenu"};
    const QStringList texts{"&File", "&Edit", "&Font", "Window", "&Help"};
    QCOMPARE(bar->Count(), 5);
    for (int i = 0; i < bar->Count(); ++i) {
        MenuItem *menu = bar->Item(i);
        QCOMPARE(menu->Name(), names[i]);
        QCOMPARE(menu->Text(), texts[i]);
        QVERIFY(menu->AutoEnable());
        QVERIFY(menu->KeyboardShortcut().isEmpty());
        QCOMPARE(classOf(menu), QStringLiteral("MenuItem"));
        // Items per menu: 5 in File, 8 in Edit, 1 in Font, 1 in Window and 5 in Help, matching the
        // rows in itemsAsBuilt_data.
        QCOMPARE(menu->Count(), QList<int>({5, 8, 1, 1, 5}).at(i));
    }
}

void TstMenuBar::itemsAsBuilt_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("itemClass");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("autoEnable");

    // Each row is named menu-index-name, for example "FileMenu-2-FilePrintSample".
    const auto row = [](const char *menu, int index, const char *name, const char *cls, const char *text,
                        const char *shortcut, bool flag) {
        QTest::addRow("%s-%d-%s", menu, index, name)
            << QString::fromLatin1(menu) << index << QString::fromLatin1(name) << QString::fromLatin1(cls)
            << QString::fromLatin1(text) << QString::fromLatin1(shortcut) << flag;
    };
    row("FileMenu", 0, "FileOpen", "MenuItem", "Open", "Cmd+O", true);
    // Separators are items whose text is "-"; windowShowsMenusAndShortcuts checks that they are
    // drawn as plain lines.
    row("FileMenu", 1, "UntitledItem", "MenuItem", "-", "", true);
    // Print Sample and Identify are the only items without AutoEnable.
    row("FileMenu", 2, "FilePrintSample", "MenuItem", "Print Sample...", "Cmd+P", false);
    row("FileMenu", 3, "UntitledItem", "MenuItem", "-", "", true);
    row("FileMenu", 4, "FileQuit", "QuitMenuItem", "Quit", "Cmd+Q", true);
    row("EditMenu", 0, "EditUndo", "MenuItem", "&Undo", "Cmd+Z", true);
    row("EditMenu", 1, "UntitledMenu2", "MenuItem", "-", "", true);
    row("EditMenu", 2, "EditCut", "MenuItem", "Cu&t", "Cmd+X", true);
    row("EditMenu", 3, "EditCopy", "MenuItem", "&Copy", "Cmd+C", true);
    row("EditMenu", 4, "EditPaste", "MenuItem", "&Paste", "Cmd+V", true);
    row("EditMenu", 5, "EditClear", "MenuItem", "Clear", "", true);
    row("EditMenu", 6, "UntitledMenu1", "MenuItem", "-", "", true);
    row("EditMenu", 7, "EditPreferences", "PrefsMenuItem", "Preferences...", "Cmd+,", true);
    row("FontMenu", 0, "FontRecognize", "MenuItem", "Identify", "Cmd+I", false);
    row("WindowMenu", 0, "WindowTextPreview", "MenuItem", "Text Preview", "", true);
    row("HelpMenu", 0, "HelpGlyphnote", "MenuItem", "Glyphnote &Help", "Cmd+1", true);
    row("HelpMenu", 1, "UntitledMenu0", "MenuItem", "-", "", true);
    row("HelpMenu", 2, "AppleCheckForUpdates", "MenuBar", "Check For Updates...", "", true);
    row("HelpMenu", 3, "UntitledMenu4", "AppleMenuItem", "-", "", true);
    // About shows the same Cmd+, as Preferences; sharedPreferencesChord checks which of the two
    // actually gets the key.
    row("HelpMenu", 4, "AppleAboutGlyphnote", "AppleMenuItem", "About Glyphnote", "Cmd+,", true);
}

void TstMenuBar::itemsAsBuilt()
{
    QFETCH(QString, menu);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, itemClass);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, autoEnable);

    // The menu is looked up by name, then the item by its position in that menu.
    MenuItem *parent = MenuBar1::instance()->Child(menu);
    QVERIFY(parent);
    MenuItem *item = parent->Item(index);
    QVERIFY(item);
    QCOMPARE(item->Name(), name);
    QCOMPARE(classOf(item), itemClass);
    QCOMPARE(item->Text(), text);
    QCOMPARE(item->KeyboardShortcut(), shortcut);
    QCOMPARE(item->AutoEnable(), autoEnable);
}

void TstMenuBar::sharedPreferencesChord()
{
    MenuBar1 *bar = MenuBar1::instance();
    MenuItem *preferences = bar->FindItem(QStringLiteral("EditPreferences"));
    MenuItem *about = bar->FindItem(QStringLiteral("AppleAboutGlyphnote"));
    // Both actions are built, Preferences first, before the bound shortcuts are read.
    preferences->action();
    about->action();
    // Both show Cmd+,; the chord acts for the first in menu order only.
    QCOMPARE(preferences->boundShortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QVERIFY(about->boundShortcut().isEmpty());
    QCOMPARE(about->KeyboardShortcut(), QStringLiteral("Cmd+,"));
}

void TstMenuBar::onlyPrintSampleAndIdentifyStartDisabled()
{
    // A fresh bar: nothing has enabled or disabled anything yet.
    MenuBar1 bar;
    QStringList disabled;
    // Held in a std::function so the lambda can call itself to walk nested menus at any depth.
    const std::function<void(MenuItem &)> walk = [&](MenuItem &item) {
        for (int i = 0; i < item.Count(); ++i) {
            MenuItem &child = *item.Item(i);
            if (!child.Enabled())
                disabled.append(child.Name());
            walk(child);
        }
    };
    walk(bar);
    QCOMPARE(disabled, (QStringList{"FilePrintSample", "FontRecognize"}));
}

void TstMenuBar::printSampleAccessorReachesShownItem()
{
    // The accessor goes through the application's menu bar, so that bar is set first. Setting it
    // to null at the end makes FilePrintSample return null.
    Application::instance()->setMenuBar(MenuBar1::instance());
    auto *window = implicitInstance<MenuWindow>();
    MenuItem *item = FilePrintSample();
    QVERIFY(item);
    QCOMPARE(item, MenuBar1::instance()->FindItem(QStringLiteral("FilePrintSample")));

    // Enabled before the search, so the first check sees the enabled state.
    item->setEnabled(true);
    QAction *shown = nullptr;
    const QList<QMenu *> menus = window->menuBar()->findChildren<QMenu *>();
    // The shown action is found by its text in every QMenu under the window's menu bar.
    for (QMenu *menu : menus) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Print Sample..."))
                shown = action;
        }
    }
    QVERIFY(shown);
    QVERIFY(shown->isEnabled());
    // Disabling through the accessor has to reach the QAction the window shows.
    FilePrintSample()->setEnabled(false);
    QVERIFY(!shown->isEnabled());
    window->Close();

    Application::instance()->setMenuBar(nullptr);
    QVERIFY(!FilePrintSample());
}

void TstMenuBar::windowShowsMenusAndShortcuts()
{
    auto *window = implicitInstance<MenuWindow>();
    QStringList titles;
    // The window's top-level actions carry the menu titles, mnemonics included.
    const QList<QAction *> top = window->menuBar()->actions();
    for (QAction *action : top)
        titles.append(action->text());
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Font", "Window", "&Help"}));

    QMenu *file = top.first()->menu();
    QVERIFY(file);
    const QList<QAction *> items = file->actions();
    QCOMPARE(items.size(), 5);
    QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Every separator is drawn as a plain line, never as a heading holding its
    // item text "-": it carries no text and is lower than a command row.
    for (QAction *menuAction : top) {
        QMenu *menu = menuAction->menu();
        // Polished and sized so actionGeometry returns real heights. The height of the first entry
        // in each menu is the command row height used for comparison.
        menu->ensurePolished();
        menu->adjustSize();
        const int commandHeight = menu->actionGeometry(menu->actions().constFirst()).height();
        const QList<QAction *> entries = menu->actions();
        for (QAction *entry : entries) {
            if (!entry->isSeparator())
                continue;
            QVERIFY2(entry->text().isEmpty(), qPrintable(menuAction->text() + QStringLiteral(": ") + entry->text()));
            // A separator drawn as a line is lower than a command row.
            QVERIFY(menu->actionGeometry(entry).height() < commandHeight);
        }
    }
    window->Close();
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstMenuBar)
#include "tst_menubar.moc"
