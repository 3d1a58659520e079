// A copy of a picture at a given depth: the picture engine copies every picture
// it compares, trims after a rendering or blurs through this one entry point.
#pragma once

#include "framework/core/Picture.h"

namespace glyphnote {

// A new picture with src's width, height and pixels at depth; src is unchanged.
// Depth 16 stores 5-6-5 colours (the low bits of each channel are dropped, black
// and white survive exactly); depth 32 and every other depth store 8 bits a
// channel, so a copy at 32 keeps every colour. Throws NilObjectException for a
// nil src or when the copy cannot be made (too large).
PicturePtr EnsurePictureBits(const PicturePtr &src, int depth);

} // namespace glyphnote
