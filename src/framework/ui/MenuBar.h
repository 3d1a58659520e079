// The root of a menu model. Its children are the menus, shown in that order.
// One model may be shown by several windows at once: each window gets its own
// QMenuBar and QMenus (createQMenuBar), all holding the items' shared QActions.
// The model also watches the keyboard so that menu enabling runs before a
// shortcut acts. Who owns the model: the program (one instance for the run).
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/MenuItem.h"

class QMenuBar;
class QMenu;
class QObject;
class QWidget;

namespace glyphnote {

class MenuBar : public MenuItem
{
public:
    explicit MenuBar(const QString &name = QStringLiteral("MenuBar"));
    ~MenuBar() override;

    // A new QMenuBar showing this model, owned by parent.
    QMenuBar *createQMenuBar(QWidget *parent);

    // Runs menu enabling now (see runMenuEnabling in MenuDispatch.h).
    void runEnabling();

    // While held, every command item looks disabled and takes no shortcut,
    // whatever its own state, except those that act while held (Quit); the
    // items keep their own state for when the hold ends. Start-up holds them.
    void setCommandsHeld(bool held);
    bool commandsHeld() const { return m_commandsHeld; }

    // Every chord bound to an item of this model.
    const std::vector<QKeySequence> &boundShortcuts() const { return m_boundShortcuts; }

private:
    friend class MenuItem;
    // Binds each chord to the first item in menu order that asks for it.
    void updateShortcuts();
    void fillMenu(QMenu *menu, MenuItem &item);
    QMenu *addSubmenu(QMenu *menu, MenuItem &item);
    void watchMenu(QMenu *menu, MenuItem &item);

    std::vector<QKeySequence> m_boundShortcuts;
    std::unique_ptr<QObject> m_keyWatch;
    bool m_commandsHeld = false;
};

} // namespace glyphnote
