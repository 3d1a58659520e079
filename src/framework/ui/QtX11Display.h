// The name of the X display Qt itself is connected to (":1", "host:0.0"), as
// Xlib gives it for Qt's own connection: what -display named, or else what
// $DISPLAY said when Qt started. Empty when Qt is not on the xcb platform or
// was built without Xlib.
#pragma once

#include <QString>

namespace glyphnote {

QString qtX11DisplayName();

} // namespace glyphnote
