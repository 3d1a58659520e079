// Contrast adjustment as a per-channel curve around mid-grey. The match score
// applies it at full strength so that smoothly scaled glyph edges become black
// or white before pictures are compared exactly. Stateless; made per use.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/Picture.h"

namespace glyphnote {

class ContrastEffect
{
public:
    using ChannelMap = std::array<std::uint8_t, 256>;

    ContrastEffect() = default;

    // A new 32-bit picture of source's size with every channel of every pixel
    // passed through channelMap(value). With a mask, only the positions where
    // the mask holds ink (exactly 0) change; the others, and positions beyond
    // the mask, keep the source colour. nil for a nil source or when the new
    // picture cannot be made.
    PicturePtr Apply(const PicturePtr &source, double value, const PicturePtr &mask) const;

    // The curve for value, which runs from -100 to 100 (values beyond are taken
    // as the nearest end). Each channel c becomes 127.5 + (c - 127.5) * k with
    // k = (100 + value) / (100 - value), rounded to nearest and clamped to 0..255:
    // value 0 leaves colours unchanged, -100 turns everything mid-grey (128), and
    // 100, the strongest, maps 0..127 to 0 and 128..255 to 255.
    static ChannelMap channelMap(double value);
};

} // namespace glyphnote
