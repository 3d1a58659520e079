// One entry of a menu model: a menu bar, a menu, a command item or a separator
// (text "-"). An item owns its children. On the Qt side every command item has
// one QAction, shared by every window that shows the model, so enabling an item
// shows at once in every window. A chosen command goes to the handlers
// registered under the item's name (see MenuDispatch.h); the item's own Action()
// runs when none of them took it.
#pragma once

#include <memory>
#include <vector>

#include <QKeySequence>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace glyphnote {

class MenuBar;

class MenuItem
{
public:
    explicit MenuItem(const QString &name = QString(), const QString &text = QString());
    virtual ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    // The key by which handlers and code find the item.
    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // What the user sees; "&" marks the mnemonic; "-" makes a separator.
    const QString &Text() const { return m_text; }
    void setText(const QString &text);
    // On: the item is enabled before every menu opening and shortcut. Off: it
    // keeps the state the program gives it.
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool on) { m_autoEnable = on; }
    // In the framework's notation ("Cmd+O"); empty for none.
    const QString &KeyboardShortcut() const { return m_shortcut; }
    void setKeyboardShortcut(const QString &notation);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Carried out even while the menu bar holds commands back (start-up).
    virtual bool actsWhileCommandsHeld() const { return false; }
    bool isSeparator() const { return m_text == QLatin1String("-"); }

    // Appends item as the last child and returns it.
    MenuItem *Append(std::unique_ptr<MenuItem> item);
    int Count() const { return static_cast<int>(m_children.size()); }
    // The child at index (from 0); nullptr outside the range.
    MenuItem *Item(int index) const;
    // The first direct child with this name, in any letter case; nullptr when none.
    MenuItem *Child(const QString &name) const;
    // The first item of this name anywhere below this one (depth first); nullptr when none.
    MenuItem *FindItem(const QString &name) const;
    MenuItem *Parent() const { return m_parent; }
    // The top of the tree this item belongs to.
    MenuItem *root();

    // The item's own command; runs when no handler took the command. Returns
    // whether it did something. Plain items do nothing.
    virtual bool Action();

    // The item's QAction, made on first use (command items and separators).
    QAction *action();
    // The shortcut the action is bound to: empty when the item has none or an
    // item earlier in the menu owns the same chord (then it is only displayed).
    QKeySequence boundShortcut() const { return m_bound; }

protected:
    // Lets subclasses give the action a platform role.
    virtual void configureAction(QAction &action);

private:
    friend class MenuBar;
    void updateAction();
    // Enabled, and not held back by the menu bar: what the user sees.
    bool shownEnabled();
    void setBoundShortcut(const QKeySequence &bound);
    void shortcutsChanged();

    QString m_name;
    QString m_text;
    QString m_shortcut;
    bool m_autoEnable = true;
    bool m_enabled = true;
    QKeySequence m_bound;
    MenuItem *m_parent = nullptr;
    std::vector<std::unique_ptr<MenuItem>> m_children;
    std::unique_ptr<QAction> m_action;
    std::vector<QPointer<QMenu>> m_menus; // the menus windows show for this item
};

// The quit item: its own action quits the program.
class QuitMenuItem : public MenuItem
{
public:
    using MenuItem::MenuItem;
    bool Action() override;
    // A quit is carried out at any moment, start-up included.
    bool actsWhileCommandsHeld() const override { return true; }

protected:
    void configureAction(QAction &action) override;
};

// The preferences item.
class PrefsMenuItem : public MenuItem
{
public:
    using MenuItem::MenuItem;

protected:
    void configureAction(QAction &action) override;
};

// An item of the application menu; Linux has none, so it stays where it is appended.
class AppleMenuItem : public MenuItem
{
public:
    using MenuItem::MenuItem;

protected:
    void configureAction(QAction &action) override;
};

} // namespace glyphnote
