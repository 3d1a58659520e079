// Scaled drawing of one image into another, straight over the scanlines: the
// resampling behind Graphics::DrawPicture with scaling, which the picture engine
// also calls directly. Shrinking averages the source area each target pixel
// covers; enlarging interpolates linearly between the nearest source pixels.
// Weights are fixed point and sum exactly to one, so an area of pure black
// stays 0 (ink) and an area of pure white stays white. Sources are RGB32,
// ARGB32 (alpha ignored) or RGB16 (widened as RGBSurface reads it); other
// formats are read through QImage::pixel. Scratch buffers are reused.
#pragma once

class QImage;
class QRect;

namespace glyphnote::resampler {

// Draws the part sourceRect of source scaled to width by height with its
// top-left corner at (x, y) of target, an RGB32 or RGB16 image; what falls
// outside target is clipped. Nothing is drawn for an empty size or rectangle,
// or a rectangle that does not lie within source.
void drawScaled(QImage &target, int x, int y, int width, int height, const QImage &source,
                const QRect &sourceRect);

// sourceRect of source scaled to width by height as a new RGB32 image.
QImage scaled(const QImage &source, const QRect &sourceRect, int width, int height);

} // namespace glyphnote::resampler
