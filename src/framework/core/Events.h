// Letting pending events run from inside long operations.
#pragma once

namespace glyphnote {

// Processes pending events for at most the given milliseconds (0: what is pending), then returns.
void DoEvents(int milliseconds = 0);

} // namespace glyphnote
