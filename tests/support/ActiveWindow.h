// Waiting, in a test on a real X server, until a window of the program under
// test is the active one, as a user's new window becomes: the window manager
// gives it the focus, and when the window is on screen but the manager keeps
// the focus elsewhere, the test takes it as a click would. Waits are bounded
// far beyond what a loaded machine needs, so that only a real fault ends one.
#pragma once

class QWindow;

namespace glyphnote::test {

class XServer;

// The bound of a wait on the X server or the window manager.
inline constexpr int kScreenTimeoutMs = 60000;

// True once window is active; false when it is not within timeoutMs.
bool waitForActive(QWindow *window, XServer &x, int timeoutMs = kScreenTimeoutMs);

} // namespace glyphnote::test
