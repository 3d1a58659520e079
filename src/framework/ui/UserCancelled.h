// The cancel chord: Ctrl+. on Linux. UserCancelled() reports each press once,
// wherever it was pressed in the program:
//  - a press that Qt dispatches is noted by an application-wide event filter,
//    also while no widget has the focus; it counts until it is reported or the
//    program next waits for input, so a press nobody asked about while the
//    program was idle does not stop the next long operation;
//  - on an X server, a press that Qt has not dispatched yet (a long loop that
//    lets events run only now and then) is read from the server directly (see
//    X11KeyWatch.h), and Qt's later dispatch of that same press is not counted
//    again.
// The filter is installed by the Application object, or at the first call of
// UserCancelled() or installCancelKeyWatch().
#pragma once

class QKeyEvent;

namespace glyphnote {

// True when the cancel chord was pressed since the previous call.
bool UserCancelled();

// Installs the application-wide filter (idempotent; needs a QCoreApplication).
void installCancelKeyWatch();

// True when the key event is the cancel chord (Ctrl with ".").
bool isCancelChord(const QKeyEvent &event);

} // namespace glyphnote
