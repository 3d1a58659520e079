// Waits until a window manager runs on $DISPLAY and manages new windows, so
// that the test that follows starts with its windows framed and focused as a
// user's. With --map-once, instead maps one window, once, as a program under
// test does, and waits until the window manager has it on screen.
// Waits are bounded at a minute, for a machine under load.
// Exit code 0 when that happened, 1 when not.
#include <cstring>

#include <QDeadlineTimer>
#include <QThread>

#include "support/XServer.h"

int main(int argc, char *argv[])
{
    constexpr int kTimeoutMs = 60000;
    glyphnote::test::XServer x;
    if (argc < 2)
        return x.waitUntilManaging(kTimeoutMs) ? 0 : 1;
    if (std::strcmp(argv[1], "--map-once") != 0 || !x.isConnected())
        return 1;
    const std::uint32_t window = x.mapWindow();
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!x.isViewable(window)) {
        if (deadline.hasExpired())
            return 1;
        QThread::msleep(20);
    }
    return 0;
}
