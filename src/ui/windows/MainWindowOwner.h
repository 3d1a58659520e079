// Windows that stand above the main window for as long as they are up: the
// splash, which start-up shows over it. The window system is told that the
// main window owns them (a transient window), so the window manager keeps them
// above it whenever it raises or activates it, with no raise of ours to race
// it. Only dialog-type windows carry an owner to the window system, so such a
// window takes that type.
#pragma once

class QShowEvent;

namespace glyphnote {

class Window;

namespace MainWindowOwner {

// In the window's constructor, once its frame is set.
void prepare(Window &window);
// In the window's showEvent, before the window system maps the window: names
// the main window, when one is open, as the owner.
void nameOnShow(Window &window, const QShowEvent &event);

} // namespace MainWindowOwner

} // namespace glyphnote
