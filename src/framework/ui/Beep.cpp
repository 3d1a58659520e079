/*
 * Counts every beep, but sounds it only when the running application is a QApplication.
 */
#include "framework/ui/Beep.h"

#include <QApplication>

namespace glyphnote {

namespace {
int g_beeps = 0;
} // namespace

void Beep()
{
    ++g_beeps;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

} // namespace glyphnote
