/*
 * Measures text width by setting the family and size on a throwaway picture's graphics and asking
 * it for the string width.
 */
#include "ui/controls/TextMeasure.h"

#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/core/Picture.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote {

std::int32_t measuredTextWidth(const QString &family, float size, const QString &text, int pictureWidth,
                               int pictureHeight, int depth)
{
    const PicturePtr scratch = NewPicture(pictureWidth, pictureHeight, depth);
    // A null picture leaves no graphics to measure with, so this throws rather than returning a
    // width.
    if (!scratch)
        throw NilObjectException("no scratch picture to measure text on");
    Graphics &g = scratch->graphics();
    g.TextFont = family;
    g.TextSize = size;
    return toInt32(g.StringWidth(text));
}

} // namespace glyphnote
