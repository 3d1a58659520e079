/*
 * Stores name and handler pairs in the order they were added and matches names without regard to
 * letter case; empty handler functions are never stored.
 */
#include "framework/ui/MenuHandlers.h"

namespace glyphnote {

void MenuHandlers::add(const QString &name, Handler handler)
{
    if (handler)
        m_handlers.emplace_back(name, std::move(handler));
}

bool MenuHandlers::offer(const QString &name) const
{
    // Copied first: a handler may register further handlers while it runs.
    std::vector<Handler> matching;
    for (const auto &[handlerName, handler] : m_handlers) {
        if (handlerName.compare(name, Qt::CaseInsensitive) == 0)
            matching.push_back(handler);
    }
    for (const Handler &handler : matching) {
        // A handler that returns false passes the command on to the next handler with the same
        // name.
        if (handler())
            return true;
    }
    return false;
}

bool MenuHandlers::has(const QString &name) const
{
    // Only checks that a handler is registered; it runs none.
    for (const auto &entry : m_handlers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace glyphnote
