/*
 * Carries a chosen menu command to the first handler that takes it, and runs the enabling pass,
 * with each handler call wrapped by runGuarded. Windows are captured as QPointers before any
 * handler runs, so a window closed by an earlier handler is skipped instead of being touched.
 */
#include "framework/ui/MenuDispatch.h"

#include <vector>

#include <QPointer>

#include "framework/ui/Application.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/Window.h"

namespace glyphnote {

namespace {

void autoEnable(MenuItem &item)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem &child = *item.Item(i);
        // An item with AutoEnable off is not touched, but its children are still visited.
        if (child.AutoEnable())
            child.setEnabled(true);
        autoEnable(child);
    }
}

std::vector<QPointer<Window>> openWindowsFrontToBack()
{
    std::vector<QPointer<Window>> windows;
    for (int i = 0; i < Window::WindowCount(); ++i)
        windows.emplace_back(Window::WindowAt(i));
    return windows;
}

} // namespace

void dispatchMenuCommand(MenuItem &item)
{
    runGuarded([&item] {
        if (!item.Enabled() || item.isSeparator())
            return;
        // Start-up has not read yet what the commands need (file types, the
        // bad-font list); only a quit is carried out meanwhile.
        if (const Application *app = Application::instance();
            app && app->isStartingUp() && !item.actsWhileCommandsHeld())
            return;
        const QString name = item.Name();
        std::vector<QPointer<Window>> windows = openWindowsFrontToBack();
        Window *active = Window::activeProgramWindow();
        // The active window is offered the command first and is then skipped in the loop, so its
        // handlers never see the command twice.
        if (active && active->offerMenuCommand(name))
            return;
        for (const QPointer<Window> &window : windows) {
            if (window && window != active && !window->isReleased() && window->offerMenuCommand(name))
                return;
        }
        if (Application *app = Application::instance(); app && app->offerMenuCommand(name))
            return;
        // The item's own Action runs only when no window and no application handler took the
        // command; its return value is ignored.
        item.Action();
    });
}

void runMenuEnabling(MenuItem &root)
{
    static bool running = false;
    // Guards against re-entry: an enabling handler that starts another pass returns at once
    // instead of recursing.
    if (running)
        return;
    running = true;
    runGuarded([&root] { autoEnable(root); });
    if (Application *app = Application::instance())
        runGuarded([app] { app->Event_EnableMenuItems(); });
    std::vector<QPointer<Window>> windows = openWindowsFrontToBack();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it && !(*it)->isReleased())
            runGuarded([window = it->data()] { window->Event_EnableMenuItems(); });
    }
    // running is reset only here; runGuarded keeps an exception from skipping this line.
    running = false;
}

} // namespace glyphnote
