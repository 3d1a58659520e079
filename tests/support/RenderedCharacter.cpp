/*
 * Renders a character, trims it to its ink and squishes it to the requested size, passing a null
 * result through each step.
 */
#include "support/RenderedCharacter.h"

#include "engine/pictures/PictureRoutines.h"

namespace glyphnote::test {

PicturePtr renderedCharacter(const QString &family, const QString &character, int width, int height)
{
    const PicturePtr rendering = PictureRoutines::RenderText(width, height, family, character, true, 127, 1.0f);
    // A null rendering skips the trim, and a null trim skips the squish.
    const PicturePtr trimmed = rendering ? PictureRoutines::TrimPicture(rendering) : nullptr;
    return trimmed ? PictureRoutines::squish(trimmed, width, height) : nullptr;
}

} // namespace glyphnote::test
