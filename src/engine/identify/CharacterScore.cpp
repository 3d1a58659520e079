#include "engine/identify/CharacterScore.h"

#include <exception>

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
        const PicturePtr rendering = PictureRoutines::RenderText(width, height, family, character, true, 127, 1.0f);
        if (!rendering)
            return std::nullopt;
        const PicturePtr trimmed = PictureRoutines::TrimPicture(rendering);
        if (!trimmed)
            return std::nullopt;
        const PicturePtr scaled = PictureRoutines::squish(trimmed, width, height);
        return matchPercentage(PictureRoutines::comparePics(scanned, scaled));
    } catch (const std::exception &) {
        return std::nullopt; // one family (or code) without a result; the run goes on
    }
}

} // namespace glyphnote::Identify
