/*
 * Fill helper that sets the fore colour before filling, leaving it changed on g.
 */
#include "ui/controls/ClassExtensions.h"

#include "framework/core/Graphics.h"

namespace glyphnote::ClassExtensions {

void FillRect(Graphics &g, int x, int y, int width, int height, Color c)
{
    g.ForeColor = c;
    g.FillRect(x, y, width, height);
}

} // namespace glyphnote::ClassExtensions
