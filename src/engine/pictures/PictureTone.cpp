// Grey and black-and-white: the two routines that change the picture they are
// given. Grey is the truncated mean of the three channels.
#include "engine/pictures/PictureRoutines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <QImage>

#include "framework/core/Conversion.h"
#include "framework/core/RGBSurface.h"
#include "framework/core/RuntimeException.h"
#include "plugins/effects/PixelRows.h"

namespace glyphnote::PictureRoutines {

Color Color2Gray(Color col)
{
    const std::int32_t g = toInt32((redOf(col) + greenOf(col) + blueOf(col)) / 3.0);
    return RGB(g, g, g);
}

PicturePtr Grayscale(const PicturePtr &p)
{
    if (!p)
        return nullptr;
    QImage &image = p->image();
    const int width = image.width();
    if (pixelrows::isWordFormat(image.format())) {
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Same as Color2Gray: a sum of three channels over 3 is never
                // negative, so integer division truncates as toInt32 does.
                const std::uint32_t c = row[x];
                const std::uint32_t g = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
                row[x] = (c & 0xFF000000u) | (g * 0x010101u);
            }
        }
        return p;
    }
    RGBSurface &surface = p->surface();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            surface.SetPixel(x, y, Color2Gray(surface.Pixel(x, y)));
    return p;
}

PicturePtr Threshold(const PicturePtr &p, std::int32_t level)
{
    requireObject(p, "Threshold: no picture");
    QImage &image = p->image();
    if (pixelrows::isWordFormat(image.format())) {
        // The table below applied byte by byte as a compare, which vectorises:
        // this runs on every rendering of an identification. The alpha byte is
        // made opaque afterwards, as the table transform leaves it.
        const int width = image.width();
        const int height = image.height();
        const int bytes = 4 * width;
        // At 0 or below every value stays at or above the level, above 255 none does.
        const bool allWhite = level <= 0;
        const bool allBlack = level > 255;
        const auto cut = std::uint8_t(std::clamp(level, 1, 255));
        for (int y = 0; y < height; ++y) {
            std::uint8_t *row = image.scanLine(y);
            if (allWhite || allBlack)
                std::memset(row, allWhite ? 255 : 0, std::size_t(bytes));
            else
                for (int i = 0; i < bytes; ++i)
                    row[i] = row[i] < cut ? 0 : 255;
            auto *words = reinterpret_cast<std::uint32_t *>(row);
            for (int x = 0; x < width; ++x)
                words[x] |= 0xFF000000u;
        }
        return p;
    }
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = i < level ? 0 : 255;
    p->surface().Transform(table);
    return p;
}

} // namespace glyphnote::PictureRoutines
