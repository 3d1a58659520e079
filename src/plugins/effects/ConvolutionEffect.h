// Blur for the image clarifier's clean-up loop, which blurs a picture a growing
// number of times and re-thresholds it to wear away specks and ragged edges.
// Stateless; made per use.
#pragma once

#include "framework/core/Picture.h"

namespace glyphnote {

class ConvolutionEffect
{
public:
    ConvolutionEffect() = default;

    // A new 32-bit picture of source's size, each channel convolved with the 3x3
    // binomial kernel (1 2 1 / 2 4 2 / 1 2 1) / 16, rounded half up. Positions
    // beyond the edges take the nearest edge pixel, so a uniform picture stays
    // uniform and ink touching an edge does not fade there. With a mask, only
    // the positions where the mask holds ink (exactly 0) take the blurred colour;
    // the others, and positions beyond the mask, keep the source colour.
    // Throws NilObjectException for a nil source or when the result cannot be made.
    PicturePtr Blur(const PicturePtr &source, const PicturePtr &mask) const;
};

} // namespace glyphnote
