// Keeping windows that the program places on the screen, on plain values:
// frames are outer rectangles (decorations included), areas the part of a
// screen that windows may use. Window applies them to its own frame.
#pragma once

#include <QRect>

namespace glyphnote {

// frame moved (never resized) to lie within area. A frame larger than the area
// keeps its top-left corner on it, so its title bar stays within reach.
QRect keptWithin(const QRect &frame, const QRect &area);

} // namespace glyphnote
