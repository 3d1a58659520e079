/*
 * Builds the menu bar model in code and keeps one instance of it. instance() creates it on first
 * call, and the constructor runs Constructor, which adds the five menus in order. Each menu method
 * appends its menu through addMenu, then its items through addItem, which finds that menu by name.
 * A menu must therefore be appended before its items. FilePrintSample later finds items through
 * the application's menu bar model.
 */
#include "app/MenuBar1.h"

#include <memory>

#include "app/settings/Localize.h"
#include "framework/ui/Application.h"

namespace glyphnote {

namespace {

// A function-local static, so the slot exists on first use whatever the order in which static
// objects are set up.
std::unique_ptr<MenuBar1> &menuBarSlot()
{
    static std::unique_ptr<MenuBar1> slot;
    return slot;
}

// Every separator item gets this text.
const QString kSeparator = QStringLiteral("-");

} // namespace

MenuBar1::MenuBar1()
    : MenuBar(QStringLiteral("MenuBar1"))
{
    Constructor();
}

MenuBar1 *MenuBar1::instance()
{
    std::unique_ptr<MenuBar1> &slot = menuBarSlot();
    // Built lazily: after release() the slot is empty again, and the next call builds a fresh bar,
    // with its texts looked up anew.
    if (!slot)
        slot = std::make_unique<MenuBar1>();
    return slot.get();
}

void MenuBar1::release()
{
    menuBarSlot().reset();
}

void MenuBar1::Constructor()
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

void MenuBar1::addMenu(const QString &name, const QString &text)
{
    auto menu = std::make_unique<MenuItem>();
    menu->setName(name);
    menu->setAutoEnable(true);
    menu->setText(text);
    // Menus themselves get an empty shortcut; only items carry one.
    menu->setKeyboardShortcut(QString());
    Append(std::move(menu));
}

template<class T>
void MenuBar1::addItem(const QString &menuName, const QString &name, const QString &text, const QString &shortcut,
                       bool autoEnable)
{
    auto item = std::make_unique<T>();
    item->setName(name);
    item->setAutoEnable(autoEnable);
    // An item without automatic enabling stays off until the program enables it.
    item->setEnabled(autoEnable);
    item->setText(text);
    // An empty shortcut leaves the item's default untouched instead of setting it to empty.
    if (!shortcut.isEmpty())
        item->setKeyboardShortcut(shortcut);
    // Child finds the menu by name. When there is none, the item is not appended and its
    // unique_ptr frees it at the end of the scope.
    if (MenuItem *menu = Child(menuName))
        menu->Append(std::move(item));
}

// Items without automatic enabling (FilePrintSample here, FontRecognize in the Font menu) start
// disabled.
void MenuBar1::Untitled1()
{
    const QString menu = QStringLiteral("FileMenu");
    addMenu(menu, Localize::kFileMenu());
    addItem<MenuItem>(menu, QStringLiteral("FileOpen"), Localize::kFileOpen(), QStringLiteral("Cmd+O"), true);
    addItem<MenuItem>(menu, QStringLiteral("UntitledItem"), kSeparator, QString(), true);
    addItem<MenuItem>(menu, QStringLiteral("FilePrintSample"), Localize::kFilePrintSample(), QStringLiteral("Cmd+P"),
                      false);
    addItem<MenuItem>(menu, QStringLiteral("UntitledItem"), kSeparator, QString(), true);
    addItem<QuitMenuItem>(menu, QStringLiteral("FileQuit"), Localize::kFileQuit(), QStringLiteral("Cmd+Q"), true);
}

void MenuBar1::Untitled2()
{
    const QString menu = QStringLiteral("EditMenu");
    addMenu(menu, Localize::kEditMenu());
    addItem<MenuItem>(menu, QStringLiteral("EditUndo"), Localize::kEditUndo(), QStringLiteral("Cmd+Z"), true);
    addItem<MenuItem>(menu, QStringLiteral("UntitledMenu2"), kSeparator, QString(), true);
    addItem<MenuItem>(menu, QStringLiteral("EditCut"), Localize::kEditCut(), QStringLiteral("Cmd+X"), true);
    addItem<MenuItem>(menu, QStringLiteral("EditCopy"), Localize::kEditCopy(), QStringLiteral("Cmd+C"), true);
    addItem<MenuItem>(menu, QStringLiteral("EditPaste"), Localize::kEditPaste(), QStringLiteral("Cmd+V"), true);
    addItem<MenuItem>(menu, QStringLiteral("EditClear"), Localize::kEditClear(), QString(), true);
    addItem<MenuItem>(menu, QStringLiteral("UntitledMenu1"), kSeparator, QString(), true);
    addItem<PrefsMenuItem>(menu, QStringLiteral("EditPreferences"), Localize::kEditPreferences(),
                           QStringLiteral("Cmd+,"), true);
}

void MenuBar1::Untitled3()
{
    const QString menu = QStringLiteral("FontMenu");
    addMenu(menu, Localize::kFontMenu());
    addItem<MenuItem>(menu, QStringLiteral("FontRecognize"), Localize::kFontRecognize(), QStringLiteral("Cmd+I"),
                      false);
}

void MenuBar1::Untitled4()
{
    const QString menu = QStringLiteral("WindowMenu");
    addMenu(menu, Localize::kWindow());
    addItem<MenuItem>(menu, QStringLiteral("WindowTextPreview"), Localize::kTextPreview(), QString(), true);
}

void MenuBar1::Untitled5()
{
    const QString menu = QStringLiteral("HelpMenu");
    addMenu(menu, Localize::kHelpMenu());
    addItem<MenuItem>(menu, QStringLiteral("HelpGlyphnote"), Localize::kHelpGlyphnote(), QStringLiteral("Cmd+1"), true);
    addItem<MenuItem>(menu, QStringLiteral("UntitledMenu0"), kSeparator, QString(), true);
    addItem<MenuBar>(menu, QStringLiteral("AppleCheckForUpdates"), Localize::kAppleCheckForUpdates(), QString(), true);
    addItem<AppleMenuItem>(menu, QStringLiteral("UntitledMenu4"), kSeparator, QString(), true);
    addItem<AppleMenuItem>(menu, QStringLiteral("AppleAboutGlyphnote"), Localize::kAppleAboutGlyphnote(),
                           QStringLiteral("Cmd+,"), true);
}

// Looks the item up through the application's current menu bar model, not MenuBar1::instance(), so
// it never builds a bar. It returns nullptr until an application with a menu bar exists.
MenuItem *FilePrintSample()
{
    Application *app = Application::instance();
    if (!app || !app->menuBarModel())
        return nullptr;
    return app->menuBarModel()->FindItem(QStringLiteral("FilePrintSample"));
}

} // namespace glyphnote
