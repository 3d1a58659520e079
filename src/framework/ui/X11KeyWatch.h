// Sees the cancel chord pressed in the program's windows while nothing
// dispatches events: a long loop that lets events run only now and then
// still learns of Ctrl+. between those points, without the user's other input
// being dispatched there. It keeps an X connection of its own, on which it
// asks the X server for key presses in the program's top-level windows (the
// server sends them to every client that asks), and reads them when polled.
// Qt still receives and dispatches the same presses later, in order.
// The connection goes to the display Qt itself uses (which -display may have
// named), never to whatever $DISPLAY says.
// Only on the xcb platform; elsewhere it stays off. UI thread only.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace glyphnote::X11KeyWatch {

// The X server time of the newest cancel-chord press in one of the program's
// windows that came after `after` (any time when none is given) and since the
// previous poll; nothing when there was none or when not running on an X
// server. Starts watching on first use.
std::optional<std::uint32_t> newestCancelPress(std::optional<std::uint32_t> after);

// True once watching (an X server was reached).
bool isWatching();

// The name of the display the watch is connected to, as Xlib gives it for
// Qt's own connection (":1", "host:0.0"); empty when not watching.
QString displayName();

// True when X server time a is later than b (the millisecond clock wraps at 32 bits).
bool laterThan(std::uint32_t a, std::uint32_t b);

} // namespace glyphnote::X11KeyWatch
