#include "engine/pictures/ScaledDrawing.h"

#include <algorithm>
#include <cstdint>

#include <QImage>

#include "plugins/effects/PixelRows.h"

namespace glyphnote::scaleddrawing {

namespace {

// Copies rows of source (already width by height) into target at (x, y), clipped.
void blit(QImage &target, int x, int y, const QImage &source)
{
    const int firstX = std::max(0, -x);
    const int lastX = std::min(source.width(), target.width() - x); // exclusive
    const int firstY = std::max(0, -y);
    const int lastY = std::min(source.height(), target.height() - y);
    if (firstX >= lastX || firstY >= lastY)
        return;
    const bool words = pixelrows::isWordFormat(source.format());
    for (int row = firstY; row < lastY; ++row) {
        auto *dst = reinterpret_cast<std::uint32_t *>(target.scanLine(y + row)) + x;
        if (words) {
            const auto *src = reinterpret_cast<const std::uint32_t *>(source.constScanLine(row));
            for (int col = firstX; col < lastX; ++col)
                dst[col] = 0xFF000000u | (src[col] & 0xFFFFFF);
        } else if (source.format() == QImage::Format_RGB16) {
            const auto *src = reinterpret_cast<const std::uint16_t *>(source.constScanLine(row));
            for (int col = firstX; col < lastX; ++col)
                dst[col] = 0xFF000000u | pixelrows::widen16(src[col]);
        } else {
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
    // Qt averages the source area only for 32-bit images; a 16-bit one would be
    // scaled bilinearly through a painter, several times slower. Widening first
    // keeps every picture on the averaging path.
    if (!pixelrows::isWordFormat(source.format())) {
        const QImage wide = source.convertToFormat(QImage::Format_RGB32);
        blit(target, x, y, wide.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    blit(target, x, y, source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace glyphnote::scaleddrawing
