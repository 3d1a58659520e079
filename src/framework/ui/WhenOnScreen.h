// Runs a piece of work once some windows are on screen. A window that has
// just been shown is on screen once the window system has exposed it; until
// then Qt still holds back what it was asked to do when it showed it (its
// activation, which it sends when the window is mapped). UI thread only.
#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace glyphnote {

// Runs work once each of windows is exposed, hidden or gone, and after
// limitMilliseconds at the latest; at once when that holds already.
void whenOnScreen(const std::vector<QPointer<QWidget>> &windows, int limitMilliseconds, std::function<void()> work);

} // namespace glyphnote
