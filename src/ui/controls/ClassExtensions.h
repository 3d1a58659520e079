// Extension helpers on the framework's drawing classes.
#pragma once

#include "framework/core/Picture.h"

namespace glyphnote {

class Graphics;

namespace ClassExtensions {

// Sets g's fore colour to c and fills the rectangle; g keeps c afterwards.
void FillRect(Graphics &g, int x, int y, int width, int height, Color c);

} // namespace ClassExtensions
} // namespace glyphnote
