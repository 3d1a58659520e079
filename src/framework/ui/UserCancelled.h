// The cancel chord: Ctrl+. on Linux. An application-wide event filter notes the
// key press wherever it is delivered, also while no widget has the focus, and
// UserCancelled() reports it once. The filter is installed by the Application
// object, or at the first call of UserCancelled() or installCancelKeyWatch().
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
