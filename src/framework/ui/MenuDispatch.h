// How menu commands and menu enabling travel through the program.
//
// A chosen command (menu click or shortcut) is offered by item name to the
// active window's handlers, then to the other open windows' (front to back),
// then to the application's, until a handler returns true; when none does, the
// item's own Action() runs. A disabled item dispatches nothing, and while the
// application is starting up nothing is dispatched but a quit.
//
// Menu enabling runs before a menu opens and before a shortcut acts: every item
// with AutoEnable on is enabled (items with it off keep the state the program
// set), then the application's Event_EnableMenuItems runs, then every open
// window's, from the back to the front, so the active window decides last and
// the main window still gets its say while a floating window is active.
#pragma once

namespace glyphnote {

class MenuItem;

void dispatchMenuCommand(MenuItem &item);
void runMenuEnabling(MenuItem &root);

} // namespace glyphnote
