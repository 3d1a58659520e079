/*
 * Closes each top-level widget that is a Window; other top-level widgets are left open.
 */
#include "support/WindowCleanup.h"

#include <QApplication>

namespace glyphnote::test {

void closeAllWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            window->Close();
    }
}

} // namespace glyphnote::test
