#include "plugins/effects/EnsurePictureBits.h"

#include "framework/core/RuntimeException.h"

namespace glyphnote {

PicturePtr EnsurePictureBits(const PicturePtr &src, int depth)
{
    if (!src)
        throw NilObjectException("EnsurePictureBits: no picture");
    // pictureFromImage converts with Qt's channel rules (the ones PixelRows
    // mirrors); a same-format copy shares the pixels until either side writes.
    PicturePtr copy = pictureFromImage(src->image(), depth);
    if (!copy)
        throw NilObjectException("EnsurePictureBits: picture cannot be made");
    return copy;
}

} // namespace glyphnote
