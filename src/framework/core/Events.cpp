/*
 * Does nothing when there is no application object; otherwise processes pending events once,
 * limited to the given time when positive.
 */
#include "framework/core/Events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace glyphnote {

void DoEvents(int milliseconds)
{
    if (!QCoreApplication::instance())
        return;
    if (milliseconds <= 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

} // namespace glyphnote
