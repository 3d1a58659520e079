/*
 * Holds a node of the menu model and its QAction, made on first use and shared by every menu bar
 * that shows the item. Changes to text, enabling or shortcut notation are pushed to the action and
 * to the recorded QMenus. A shortcut change goes through the root MenuBar, which reassigns every
 * chord, or binds directly when the item is not under one. Subclasses set the action's role in
 * configureAction and the command in Action.
 */
#include "framework/ui/MenuItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "framework/ui/Application.h"
#include "framework/ui/KeyboardShortcut.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MenuDispatch.h"

namespace glyphnote {

MenuItem::MenuItem(const QString &name, const QString &text)
    : m_name(name)
    , m_text(text)
{
}

MenuItem::~MenuItem() = default;

void MenuItem::setText(const QString &text)
{
    m_text = text;
    updateAction();
}

void MenuItem::setKeyboardShortcut(const QString &notation)
{
    m_shortcut = notation;
    shortcutsChanged();
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // The action also reflects a hold on commands, while submenu titles follow only the item's own
    // flag.
    if (m_action)
        m_action->setEnabled(shownEnabled());
    for (const QPointer<QMenu> &menu : m_menus) {
        if (menu)
            menu->menuAction()->setEnabled(enabled);
    }
}

MenuItem *MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    if (!item)
        return nullptr;
    // The parent is set before shortcutsChanged, so root() reaches the bar and the whole model is
    // bound again, including any shortcuts the appended subtree brings.
    item->m_parent = this;
    m_children.push_back(std::move(item));
    MenuItem *appended = m_children.back().get();
    appended->shortcutsChanged();
    return appended;
}

MenuItem *MenuItem::Item(int index) const
{
    // An out-of-range index gives nullptr instead of failing.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

MenuItem *MenuItem::Child(const QString &name) const
{
    for (const auto &child : m_children) {
        if (child->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return child.get();
    }
    return nullptr;
}

MenuItem *MenuItem::FindItem(const QString &name) const
{
    for (const auto &child : m_children) {
        if (child->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return child.get();
        // Depth first: with children A (holding X) and then X, the X inside A is returned before
        // the sibling X.
        if (MenuItem *found = child->FindItem(name))
            return found;
    }
    return nullptr;
}

MenuItem *MenuItem::root()
{
    MenuItem *item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item;
}

bool MenuItem::Action()
{
    // The base item does nothing and reports the command as not handled.
    return false;
}

QAction *MenuItem::action()
{
    if (!m_action) {
        m_action = std::make_unique<QAction>();
        // Shortcuts act in every window, floating tool windows included.
        m_action->setShortcutContext(Qt::ApplicationShortcut);
        configureAction(*m_action);
        // The action itself is the connection's context, so the connection ends when the action is
        // destroyed.
        QObject::connect(m_action.get(), &QAction::triggered, m_action.get(),
                         [this] { dispatchMenuCommand(*this); });
        shortcutsChanged();
        updateAction();
    }
    return m_action.get();
}

void MenuItem::configureAction(QAction &)
{
}

void MenuItem::updateAction()
{
    for (const QPointer<QMenu> &menu : m_menus) {
        if (menu)
            menu->setTitle(m_text);
    }
    if (!m_action)
        return;
    m_action->setSeparator(isSeparator());
    if (isSeparator()) {
        // A separator with a text is drawn as a section heading: keep it a plain line.
        m_action->setText(QString());
        m_action->setEnabled(shownEnabled());
        return;
    }
    QString text = m_text;
    // A chord owned by an earlier item is shown, not bound: two bindings of one
    // chord would make Qt refuse both as ambiguous.
    const QKeySequence wanted = keySequenceFromNotation(m_shortcut);
    // For example, an item asking for Cmd+S after another item has bound it gets "Save\tCtrl+S" as
    // its text and no shortcut.
    if (!wanted.isEmpty() && m_bound.isEmpty())
        text += QLatin1Char('\t') + wanted.toString(QKeySequence::NativeText);
    m_action->setText(text);
    m_action->setShortcut(m_bound);
    m_action->setEnabled(shownEnabled());
}

bool MenuItem::shownEnabled()
{
    const auto *bar = dynamic_cast<const MenuBar *>(root());
    // Under a MenuBar that holds commands, only items that act while held show as enabled; a model
    // under no bar shows the item's own flag.
    return m_enabled && !(bar && bar->commandsHeld() && !actsWhileCommandsHeld());
}

void MenuItem::setBoundShortcut(const QKeySequence &bound)
{
    m_bound = bound;
    updateAction();
}

void MenuItem::shortcutsChanged()
{
    if (auto *bar = dynamic_cast<MenuBar *>(root())) {
        bar->updateShortcuts();
        return;
    }
    // Outside a bar no conflicts are checked: the item binds its own chord.
    setBoundShortcut(keySequenceFromNotation(m_shortcut));
}

bool QuitMenuItem::Action()
{
    if (Application *app = Application::instance())
        app->Quit();
    else
        QCoreApplication::quit();
    // Always reports the command as handled.
    return true;
}

void QuitMenuItem::configureAction(QAction &action)
{
    action.setMenuRole(QAction::QuitRole);
}

void PrefsMenuItem::configureAction(QAction &action)
{
    action.setMenuRole(QAction::PreferencesRole);
}

void AppleMenuItem::configureAction(QAction &action)
{
    action.setMenuRole(QAction::ApplicationSpecificRole);
}

} // namespace glyphnote
