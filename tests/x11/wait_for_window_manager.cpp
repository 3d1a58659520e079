// Waits until a window manager runs on $DISPLAY (at most 10 s), so that the
// test that follows starts with its windows framed and focused as a user's.
// Exit code 0 when one does, 1 when none came.
#include "support/XServer.h"

int main()
{
    glyphnote::test::XServer x;
    return x.waitForWindowManager() ? 0 : 1;
}
