/*
 * Wraps handlers so that an exception escaping them goes to the application's unhandled-exception
 * handler, or to a warning and a beep when there is no Application object.
 */
#include "framework/ui/Dispatch.h"

#include <QtGlobal>

#include "framework/core/RuntimeException.h"
#include "framework/ui/Application.h"
#include "framework/ui/Beep.h"

namespace glyphnote {

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        reportUnhandledException(error);
    } catch (...) {
        // A thrown value not derived from std::exception has no message to pass on, so it is
        // reported as a RuntimeException saying so.
        reportUnhandledException(RuntimeException("unknown exception"));
    }
}

void reportUnhandledException(const std::exception &error)
{
    if (Application *app = Application::instance()) {
        app->handleUnhandledException(error);
        return;
    }
    qWarning("Unhandled exception: %s", error.what());
    Beep();
}

} // namespace glyphnote
