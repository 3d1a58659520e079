// Drawing one picture into another, scaled, for Scale and the clarifier's
// reduction: smooth scaling that averages the source area, as
// Graphics::DrawPicture does for 32-bit pictures; unscaled drawing copies.
// 16-bit pictures are widened to 32 bits first, so they are averaged too.
// Scale runs once per font in an identification, so this skips the copy of
// the whole source that DrawPicture makes.
#pragma once

class QImage;

namespace glyphnote::scaleddrawing {

// Draws all of source scaled to width by height with its top-left corner at
// (x, y) of target, a 32-bit (RGB32) image; parts beyond target are clipped.
// Nothing is drawn when width or height is 0 or less.
void drawScaled(QImage &target, int x, int y, int width, int height, const QImage &source);

} // namespace glyphnote::scaleddrawing
