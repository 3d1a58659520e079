// The main window's calls into the result window: closing it when a new picture
// comes, keeping it above the main window, printing its selected fonts, and
// reading its selection for the menus.
// Kept in one place so the main window does not reach into the result window's
// controls itself.
#pragma once

#include <optional>

class QWidget;

namespace glyphnote {

class Window;

namespace MatchListLink {

// Closes the result window when one is open; a later use makes a fresh one.
void closeMatchList();
// The result window when one is open; never creates one.
QWidget *openMatchList();
// Raises the result window when one is shown, so that it floats above the
// main window once that has been activated; never creates one.
void raiseMatchList();
// Prints sample sheets of the result window's selected fonts.
void printSamples();
// For a result window: whether its list has a selected row; nothing for other windows.
std::optional<bool> hasSelection(Window *window);
// Whether window is the result window.
bool isResultWindow(const QWidget *window);

} // namespace MatchListLink
} // namespace glyphnote
