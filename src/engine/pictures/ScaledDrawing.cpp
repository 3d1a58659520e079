/*
 * Draws a source picture into a 32-bit target. When the requested size equals the source's size,
 * blit copies the rows directly. Otherwise the call goes to the framework resampler. The copy
 * clips to the target's bounds and forces each pixel opaque. Word formats and RGB16 are read
 * straight from their rows; any other format goes through QImage::pixel.
 */
#include "engine/pictures/ScaledDrawing.h"

#include <algorithm>
#include <cstdint>

#include <QImage>

#include "framework/core/Resampler.h"
#include "plugins/effects/PixelRows.h"

namespace glyphnote::scaleddrawing {

namespace {

// Copies rows of source (already width by height) into target at (x, y), clipped.
void blit(QImage &target, int x, int y, const QImage &source)
{
    // Example: x = -3, source width 10, target width 8 gives firstX 3 and lastX min(10, 11) = 10,
    // so source columns 3 to 9 land on target columns 0 to 6.
    const int firstX = std::max(0, -x);
    const int lastX = std::min(source.width(), target.width() - x); // exclusive
    const int firstY = std::max(0, -y);
    const int lastY = std::min(source.height(), target.height() - y);
    if (firstX >= lastX || firstY >= lastY)
        return;
    const bool words = pixelrows::isWordFormat(source.format());
    for (int row = firstY; row < lastY; ++row) {
        // Offset by x so that indexing with a source column addresses target column x + col.
        auto *dst = reinterpret_cast<std::uint32_t *>(target.scanLine(y + row)) + x;
        if (words) {
            // The colour's low 24 bits are kept, and the top byte is set to 0xFF so the RGB32
            // target is opaque whatever the source holds there.
            const auto *src = reinterpret_cast<const std::uint32_t *>(source.constScanLine(row));
            for (int col = firstX; col < lastX; ++col)
                dst[col] = 0xFF000000u | (src[col] & 0xFFFFFF);
        } else if (source.format() == QImage::Format_RGB16) {
            const auto *src = reinterpret_cast<const std::uint16_t *>(source.constScanLine(row));
            for (int col = firstX; col < lastX; ++col)
                dst[col] = 0xFF000000u | pixelrows::widen16(src[col]);
        } else {
            // Slower per pixel, but pixel() returns a QRgb for any format.
            for (int col = firstX; col < lastX; ++col)
                dst[col] = 0xFF000000u | (source.pixel(col, row) & 0xFFFFFF);
        }
    }
}

} // namespace

void drawScaled(QImage &target, int x, int y, int width, int height, const QImage &source)
{
    if (width <= 0 || height <= 0 || source.isNull())
        return;
    if (width == source.width() && height == source.height()) {
        blit(target, x, y, source);
        return;
    }
    // source.rect() makes the whole source the part that is scaled.
    resampler::drawScaled(target, x, y, width, height, source, source.rect());
}

} // namespace glyphnote::scaleddrawing
