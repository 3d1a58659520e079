/*
 * Scans every pixel and unites a one-pixel rectangle for each pixel equal to 0.
 */
#include "support/InkBounds.h"

#include "framework/core/RGBSurface.h"

namespace glyphnote::test {

QRect inkBounds(const PicturePtr &p)
{
    QRect bounds;
    // Uniting with a null QRect yields the other rectangle, so the first ink pixel starts the
    // bounds.
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
            if (p->surface().Pixel(x, y) == 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace glyphnote::test
