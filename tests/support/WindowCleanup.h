// Closing the program's windows between GUI test cases, so that each case
// starts without windows left by the one before. The caller waits for the
// closes to take effect (QTRY_COMPARE on Window::WindowCount()).
#pragma once

#include "framework/ui/Window.h"

namespace glyphnote::test {

// Closes every top-level Window.
void closeAllWindows();

// Closes every Window that is not a Kept (such as the main window).
template <class Kept>
void closeWindowsBesides()
{
    for (int i = Window::WindowCount() - 1; i >= 0; --i) {
        Window *window = Window::WindowAt(i);
        if (window && !qobject_cast<Kept *>(window))
            window->Close();
    }
}

} // namespace glyphnote::test
