// Makes a top-level window the active one through the window manager. When
// the window that has the focus is one of the window's transients (the splash
// over the main window), Qt gives the focus itself, with the last timestamp
// it has seen, which the X server refuses once the window manager has moved
// the focus later than that. On X11 this asks the window manager instead
// (_NET_ACTIVE_WINDOW), which raises the window with its transients kept
// above it; elsewhere it is QWidget::activateWindow.
#pragma once

class QWidget;

namespace glyphnote {

void activateThroughWindowManager(QWidget *window);

} // namespace glyphnote
