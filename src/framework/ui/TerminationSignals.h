// A request from outside to end the program (SIGTERM when the desktop session
// ends, SIGINT from Ctrl+C in a terminal) ends it as a quit does: through
// Application::Quit, so a long operation at work (the identification run)
// stops at its next safe point and the program closes its windows and exits
// with 0. The signal handler only writes a byte to a pipe (async-signal-safe);
// a socket notifier on the pipe's other end calls Quit from the event loop.
// The program's main() installs it; UI thread only.
#pragma once

namespace glyphnote::TerminationSignals {

// Installs the handlers, once. May be called before the application object
// exists: the notifier is made with it, and a signal that came before waits
// in the pipe until the event loop runs.
void quitOnTermination();

// How many times the event loop has handed a termination request to Quit.
int requestsHandled();

} // namespace glyphnote::TerminationSignals
