// Menu handlers registered by item name, on a window or on the application.
// Names match without regard to letter case ("editpreferences" reaches the item
// "EditPreferences"). A handler returns true when it handled the command.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>

namespace glyphnote {

class MenuHandlers
{
public:
    using Handler = std::function<bool()>;

    void add(const QString &name, Handler handler);
    // Runs the handlers registered under name, in the order they were added,
    // until one returns true; returns whether one did.
    bool offer(const QString &name) const;
    bool has(const QString &name) const;

private:
    std::vector<std::pair<QString, Handler>> m_handlers;
};

} // namespace glyphnote
