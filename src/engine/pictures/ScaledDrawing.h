// Drawing one picture into another, scaled, for Scale and the clarifier's
// reduction: the framework's resampler that Graphics::DrawPicture uses, so
// both give the same pixels at 16 and 32 bits; unscaled drawing copies.
// Scale runs once per font in an identification, so this goes straight to the
// target rows without the Graphics layer.
#pragma once

class QImage;

namespace glyphnote::scaleddrawing {

// Draws all of source scaled to width by height with its top-left corner at
// (x, y) of target, a 32-bit (RGB32) image; parts beyond target are clipped.
// Nothing is drawn when width or height is 0 or less.
void drawScaled(QImage &target, int x, int y, int width, int height, const QImage &source);

} // namespace glyphnote::scaleddrawing
