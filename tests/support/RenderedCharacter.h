// A character rendered exactly as the identification run renders a family for
// a picture of a given size, so that the family's own rendering scores 99.9.
#pragma once

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote::test {

// character in family, thresholded at 127, trimmed to its ink and squished to
// width x height; nil when the rendering or the trim gives nothing.
PicturePtr renderedCharacter(const QString &family, const QString &character, int width, int height);

} // namespace glyphnote::test
