#include "engine/identify/CharacterScore.h"

#include <exception>

#include "engine/identify/GlyphCoverage.h"
#include "engine/pictures/PictureRoutines.h"

namespace glyphnote::Identify {

float matchPercentage(float score)
{
    if (score == 1.0f)
        score = 0.999f;
    return score * 100.0f;
}

std::optional<float> scoreCharacter(const PicturePtr &scanned, const QString &family, const QString &character,
                                    std::int32_t width, std::int32_t height)
{
    try {
        // A character the family has no glyph for would be scored as its
        // missing-glyph box (or a blank): no result.
        if (!familyHasGlyphs(family, character, height))
            return std::nullopt;
        const PicturePtr rendering = PictureRoutines::RenderText(width, height, family, character, true, 127, 1.0f);
        if (!rendering)
            return std::nullopt;
        // A code drawn as nothing (a control, a space) would be scored as a
        // blank; the picture always has ink, so a blank is never its character.
        const PicturePtr trimmed = PictureRoutines::TrimToInk(rendering);
        if (!trimmed)
            return std::nullopt;
        const PicturePtr scaled = PictureRoutines::squish(trimmed, width, height);
        return matchPercentage(PictureRoutines::comparePics(scanned, scaled));
    } catch (const std::exception &) {
        return std::nullopt; // one family (or code) without a result; the run goes on
    }
}

} // namespace glyphnote::Identify
