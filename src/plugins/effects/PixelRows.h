// Reading a picture's rows as 24-bit colours, whatever its storage format, the
// way RGBSurface::Pixel reads single pixels. The effects and the match score
// share it, so a 16-bit picture reads the same everywhere.
// 16-bit (RGB16, 5-6-5) widens each channel by repeating its top bits, so pure
// black reads 0 and pure white reads 0xFFFFFF; narrowing drops the low bits.
#pragma once

#include <cstdint>

#include <QImage>

#include "framework/core/Picture.h"

namespace glyphnote::pixelrows {

constexpr Color widen16(std::uint16_t c)
{
    const Color red = ((c >> 8) & 0xF8) | ((c >> 13) & 0x07);
    const Color green = ((c >> 3) & 0xFC) | ((c >> 9) & 0x03);
    const Color blue = ((c << 3) & 0xF8) | ((c >> 2) & 0x07);
    return (red << 16) | (green << 8) | blue;
}

constexpr std::uint16_t narrow16(Color c)
{
    return std::uint16_t(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
}

// True for the formats whose rows are 32-bit words holding 0xAARRGGBB.
inline bool isWordFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// Row y of image as colours (alpha byte left as stored for word formats; callers mask it).
// For word formats the row itself is returned and buffer is untouched; otherwise
// the row is converted into buffer (at least image.width() entries) and buffer is returned.
inline const std::uint32_t *readRow(const QImage &image, int y, std::uint32_t *buffer)
{
    const QImage::Format format = image.format();
    if (isWordFormat(format))
        return reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
    const int width = image.width();
    if (format == QImage::Format_RGB16) {
        const auto *line = reinterpret_cast<const std::uint16_t *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            buffer[x] = widen16(line[x]);
        return buffer;
    }
    for (int x = 0; x < width; ++x)
        buffer[x] = image.pixel(x, y) & 0xFFFFFF;
    return buffer;
}

} // namespace glyphnote::pixelrows
