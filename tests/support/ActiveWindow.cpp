#include "support/ActiveWindow.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWindow>

#include "support/XServer.h"

namespace glyphnote::test {

bool waitForActive(QWindow *window, XServer &x, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QDeadlineTimer askAgain(0);
    while (!window->isActive()) {
        if (deadline.hasExpired())
            return false;
        // Asked for only once the window is on screen: the server refuses the
        // focus to a window that is not.
        if (askAgain.hasExpired() && window->isExposed()) {
            x.focus(std::uint32_t(window->winId()));
            askAgain.setRemainingTime(1000);
        }
        QTest::qWait(20);
    }
    return true;
}

} // namespace glyphnote::test
