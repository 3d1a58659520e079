/*
 * Builds a 256-entry lookup curve from the contrast value and passes every pixel's red, green and
 * blue through it into a new opaque 32-bit picture. Rows are read through pixelrows::readRow, so
 * any storage format arrives as 24-bit colours. The curve is built once per Apply call, and the
 * optional mask decides which pixels take the mapped colour.
 */
#include "plugins/effects/ContrastEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugins/effects/PixelRows.h"

namespace glyphnote {

ContrastEffect::ChannelMap ContrastEffect::channelMap(double value)
{
    ChannelMap map{};
    // NaN becomes 0, the identity curve, so a bad value leaves colours unchanged instead of
    // filling every entry with NaN.
    const double v = std::isnan(value) ? 0.0 : std::clamp(value, -100.0, 100.0);
    for (int c = 0; c < 256; ++c) {
        // At 100 the divisor of k would be zero, so the step curve is written directly.
        if (v >= 100.0) {
            map[c] = c < 128 ? 0 : 255;
            continue;
        }
        // Example: value 50 gives k = 150 / 50 = 3, so c = 100 becomes 127.5 - 27.5 * 3 = 45.
        const double k = (100.0 + v) / (100.0 - v);
        const double out = std::clamp(127.5 + (c - 127.5) * k, 0.0, 255.0);
        map[c] = std::uint8_t(std::lround(out));
    }
    return map;
}

PicturePtr ContrastEffect::Apply(const PicturePtr &source, double value, const PicturePtr &mask) const
{
    if (!source)
        return nullptr;
    const int width = source->Width();
    const int height = source->Height();
    PicturePtr result = NewPicture(width, height, 32);
    if (!result)
        return nullptr;

    const ChannelMap map = channelMap(value);
    const QImage &in = source->image();
    QImage &out = result->image();
    const QImage *maskImage = mask ? &mask->image() : nullptr;
    std::vector<std::uint32_t> rowBuffer(static_cast<std::size_t>(width));
    std::vector<std::uint32_t> maskBuffer(maskImage ? std::size_t(maskImage->width()) : 0);

    for (int y = 0; y < height; ++y) {
        const std::uint32_t *src = pixelrows::readRow(in, y, rowBuffer.data());
        auto *dst = reinterpret_cast<std::uint32_t *>(out.scanLine(y));
        const std::uint32_t *maskRow = nullptr;
        int maskWidth = 0;
        if (maskImage && y < maskImage->height()) {
            maskRow = pixelrows::readRow(*maskImage, y, maskBuffer.data());
            maskWidth = maskImage->width();
        }
        for (int x = 0; x < width; ++x) {
            const Color c = src[x] & 0xFFFFFF;
            // Rows below the mask and columns beyond its width count as unaffected and keep the
            // source colour.
            const bool affected = !maskImage || (x < maskWidth && maskRow && (maskRow[x] & 0xFFFFFF) == 0);
            const Color mapped = affected ? RGB(map[redOf(c)], map[greenOf(c)], map[blueOf(c)]) : c;
            // The stored alpha is dropped and the result is always opaque.
            dst[x] = 0xFF000000u | mapped;
        }
    }
    return result;
}

} // namespace glyphnote
