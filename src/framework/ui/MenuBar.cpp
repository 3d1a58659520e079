/*
 * Builds Qt menu bars from the menu model and keeps them in step with it. Each QMenuBar mirrors
 * the model's menus, and each QMenu is recorded on its item so that titles and enabling follow the
 * model. An application-wide event filter runs menu enabling before a bound shortcut fires.
 * updateShortcuts gives each chord to one item only.
 */
#include "framework/ui/MenuBar.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "framework/ui/KeyboardShortcut.h"
#include "framework/ui/MenuDispatch.h"

namespace glyphnote {

namespace {

// Runs menu enabling when a key that one of the model's shortcuts binds is about
// to be matched. Qt sends ShortcutOverride before it looks the chord up, so an
// item enabled here is found enabled by the shortcut map.
class ShortcutEnablingWatch : public QObject
{
public:
    // Installed on the application so that it sees key events bound for every window; with no
    // application object it watches nothing.
    explicit ShortcutEnablingWatch(MenuBar &bar)
        : m_bar(bar)
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // The event travels up the parent chain; enable once per key.
            if (event == m_lastEvent)
                break;
            m_lastEvent = event;
            const auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence chord(key->keyCombination());
            const std::vector<QKeySequence> &bound = m_bar.boundShortcuts();
            // Only chords that some item holds start an enabling pass; other keys pass without
            // that cost.
            if (std::find(bound.begin(), bound.end(), chord) != bound.end())
                m_bar.runEnabling();
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A real key event ends the previous ShortcutOverride's path, so a later event that
            // reuses the same address is not mistaken for it.
            m_lastEvent = nullptr;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MenuBar &m_bar;
    const QEvent *m_lastEvent = nullptr;
};

void forEachItem(MenuItem &item, const std::function<void(MenuItem &)> &visit)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem &child = *item.Item(i);
        visit(child);
        forEachItem(child, visit);
    }
}

} // namespace

MenuBar::MenuBar(const QString &name)
    : MenuItem(name)
{
}

MenuBar::~MenuBar() = default;

QMenuBar *MenuBar::createQMenuBar(QWidget *parent)
{
    // One watch serves every bar made from this model, so a second window adds no second filter.
    if (!m_keyWatch)
        m_keyWatch = std::make_unique<ShortcutEnablingWatch>(*this);
    auto *bar = new QMenuBar(parent);
    for (int i = 0; i < Count(); ++i) {
        MenuItem &menuItem = *Item(i);
        QMenu *menu = bar->addMenu(menuItem.Text());
        watchMenu(menu, menuItem);
        fillMenu(menu, menuItem);
    }
    return bar;
}

void MenuBar::runEnabling()
{
    runMenuEnabling(*this);
}

void MenuBar::setCommandsHeld(bool held)
{
    if (held == m_commandsHeld)
        return;
    m_commandsHeld = held;
    // Every item, separators included, works out its shown enabling again; the items' own enabled
    // flags stay as they are.
    forEachItem(*this, [](MenuItem &item) { item.updateAction(); });
}

void MenuBar::updateShortcuts()
{
    m_boundShortcuts.clear();
    forEachItem(*this, [this](MenuItem &item) {
        // The walk is in menu order, depth first, so when two items ask for "Cmd+S" the earlier
        // one binds it and the later one gets an empty bound shortcut and shows the chord only in
        // its text.
        const QKeySequence wanted = item.isSeparator() ? QKeySequence() : keySequenceFromNotation(item.KeyboardShortcut());
        const bool taken = std::find(m_boundShortcuts.begin(), m_boundShortcuts.end(), wanted) != m_boundShortcuts.end();
        if (wanted.isEmpty() || taken) {
            item.setBoundShortcut(QKeySequence());
            return;
        }
        m_boundShortcuts.push_back(wanted);
        item.setBoundShortcut(wanted);
    });
}

void MenuBar::fillMenu(QMenu *menu, MenuItem &item)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem &child = *item.Item(i);
        // Items with children become submenus; leaves add their single QAction, which every bar
        // shares.
        if (child.Count() > 0)
            fillMenu(addSubmenu(menu, child), child);
        else
            menu->addAction(child.action());
    }
}

QMenu *MenuBar::addSubmenu(QMenu *menu, MenuItem &item)
{
    QMenu *submenu = menu->addMenu(item.Text());
    watchMenu(submenu, item);
    return submenu;
}

void MenuBar::watchMenu(QMenu *menu, MenuItem &item)
{
    // Recorded so that setText and setEnabled reach every QMenu that shows this item; deleted
    // menus are skipped through the QPointer.
    item.m_menus.push_back(menu);
    menu->menuAction()->setEnabled(item.Enabled());
    // The watch object is the connection's context: the connection ends with the model.
    QObject::connect(menu, &QMenu::aboutToShow, m_keyWatch.get(), [this] { runEnabling(); });
}

} // namespace glyphnote
