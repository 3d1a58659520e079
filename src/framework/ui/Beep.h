// The system beep. The offscreen platform makes no sound, so every beep is also
// counted, letting tests see that one happened.
#pragma once

namespace glyphnote {

// Sounds the system beep.
void Beep();
// How many times Beep() has run in this process.
int beepCount();

} // namespace glyphnote
