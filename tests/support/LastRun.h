// What a start learns about the last run (the bad-font list, and what a crash
// left to continue with), forgotten between tests as before any start.
#pragma once

namespace glyphnote::test {

// The Fonts module's lists and texts, empty.
void forgetLastRun();

} // namespace glyphnote::test
