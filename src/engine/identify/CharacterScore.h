// Scoring one character in one family against the current picture, the same
// way for the identification run and the benchmarks: render the character for
// a picture of width x height (thresholded at 127), trim it to its ink, squish
// it to exactly width x height and compare it with the picture.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote::Identify {

// The percentage reported for a match score: s * 100 in single precision, with
// a perfect 1.0 counted as 0.999, so a perfect match reads 99.9, never 100.
float matchPercentage(float score);

// The percentage that family scores for character against scanned; nothing
// when the family has no glyph for the character (GlyphCoverage), when the
// rendering or the trim gives no picture, when the rendering has no ink (the
// character draws as nothing), or any step throws (the failure
// belongs to that family alone). width and height are normally
// scanned's own size, read by the caller at the time of the call.
std::optional<float> scoreCharacter(const PicturePtr &scanned, const QString &family, const QString &character,
                                    std::int32_t width, std::int32_t height);

} // namespace glyphnote::Identify
