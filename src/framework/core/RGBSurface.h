// Pixel access to a picture. Colours read as 0xRRGGBB at every depth; pure black
// reads back as 0 at every depth. Coordinates count from 0; a position outside
// the picture throws OutOfBoundsException.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/Picture.h"

class QImage;

namespace glyphnote {

class RGBSurface
{
public:
    explicit RGBSurface(QImage *image);

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // Replaces the red, green and blue value of every pixel by its table entry.
    void Transform(const std::array<std::uint8_t, 256> &map);
    void Transform(const std::array<std::uint8_t, 256> &redMap, const std::array<std::uint8_t, 256> &greenMap,
                   const std::array<std::uint8_t, 256> &blueMap);

private:
    QImage *m_image;
};

} // namespace glyphnote
