// Continuing where a crashed run left off. When the user answered Yes to the
// start-up question about the crash log, Fonts::lastfile, Fonts::lastletter and
// Fonts::fontlist hold the crashed run's picture file, character and results;
// this reopens the picture, puts the character back and shows the results in
// the result window. Called once, after the main window has opened.
#pragma once

namespace glyphnote {

// Does nothing (and returns false) when there is nothing to continue. The
// saved results are handed to the result window, whose timer lists them.
bool continueLastRun();

} // namespace glyphnote
