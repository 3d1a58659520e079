// Our own dispatch points (menu commands, timers, window and control events that
// this layer raises) run their handler through runGuarded, so an exception that
// escapes the handler never unwinds through Qt: it goes to the application's
// unhandled-exception event instead, and the program keeps running.
#pragma once

#include <exception>
#include <functional>

namespace glyphnote {

// Runs handler; an exception that escapes it is passed to reportUnhandledException.
void runGuarded(const std::function<void()> &handler);

// Hands an exception that no handler caught to Application::Event_UnhandledException.
// Without an Application object it beeps and logs the message.
void reportUnhandledException(const std::exception &error);

} // namespace glyphnote
