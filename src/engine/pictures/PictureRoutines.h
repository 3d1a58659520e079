// The picture primitives that the engine and the result window share: render a
// text black on white in a named font, trim to ink, scale, set depth, grey,
// threshold, test for ink, copy, compare.
// Ink is a pixel whose colour is exactly 0; every other colour, however dark, is not.
// Real values become whole numbers through toInt32 (truncation toward zero).
#pragma once

#include <cstdint>

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote::PictureRoutines {

// A new 32-bit picture of 2w*scale by 2h*scale with text drawn black on white at
// h / 0.72 * scale points, baseline at y = 1.5h; thresholded at level when asked.
// nil after the message "RenderText Error" when it fails.
PicturePtr RenderText(std::int32_t w, std::int32_t h, const QString &fontName, const QString &text,
                      bool doThreshold, std::int32_t level, float scale);
// The text size RenderText draws at for a picture of height h: h / 0.72 * scale,
// held in single precision.
float renderTextSize(std::int32_t h, float scale);
// A new 16-bit picture cropped to p's ink plus two columns and rows; nil on failure.
PicturePtr TrimPicture(const PicturePtr &p);
// TrimPicture, but nil for a picture without a single ink pixel: what would be
// cropped from it is blank. One scan serves both the ink test and the crop.
PicturePtr TrimToInk(const PicturePtr &p);
// A new 32-bit copy; nil after the message "copyPic" on failure.
PicturePtr copyPic(const PicturePtr &p);
// p scaled to fill exactly w by h (proportions not kept).
PicturePtr squish(const PicturePtr &p, std::int32_t w, std::int32_t h);
// A new 32-bit w by h picture with p scaled into it; with keepAspect fitted,
// centred and never enlarged. NilObjectException for a nil p.
PicturePtr Scale(const PicturePtr &p, std::int32_t w, std::int32_t h, bool keepAspect);
// A new picture of p's size at depth with p drawn in it. NilObjectException for nil.
PicturePtr SetDepth(const PicturePtr &p, std::int32_t depth);
// Turns p grey in place and returns it; nil for nil.
PicturePtr Grayscale(const PicturePtr &p);
Color Color2Gray(Color col);
// Channels below level become 0, the others 255, in place; returns p.
PicturePtr Threshold(const PicturePtr &p, std::int32_t level);
// True when some row of p holds 11 or more ink pixels.
bool hasPixels(const PicturePtr &p);
// The match score of b against a, from 0 to 1, over a's area: equal positions
// less unequal ones (never below 0) over the positions, after both pass through
// the full-strength contrast curve. Positions of a beyond b count as unequal.
// 0 when either is nil.
float comparePics(const PicturePtr &a, const PicturePtr &b);
// Names the picture file-type set: AppGlobals::gPicTypes becomes "PicTypesMac".
void setPicTypes();

// Where Scale with keepAspect puts a picture of pictureWidth by pictureHeight in
// a w by h picture: the factor is the smallest of w / width, h / height and 1.0,
// held in single precision; sizes and the centring offsets are truncated.
struct FitBox
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
FitBox fitBox(std::int32_t pictureWidth, std::int32_t pictureHeight, std::int32_t w, std::int32_t h);

} // namespace glyphnote::PictureRoutines
