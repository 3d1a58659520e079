/*
 * Clears the Fonts module's static lists and texts and resets lastrun.
 */
#include "support/LastRun.h"

#include "engine/identify/Fonts.h"

namespace glyphnote::test {

void forgetLastRun()
{
    Fonts::badfonts.clear();
    Fonts::fontlist.clear();
    Fonts::lastfile.clear();
    Fonts::lastletter.clear();
    Fonts::lastrun.reset();
}

} // namespace glyphnote::test
