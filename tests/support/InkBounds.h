// Where a picture's ink lies, for tests that check trimming and fitting.
#pragma once

#include <QRect>

#include "framework/core/Picture.h"

namespace glyphnote::test {

// The rectangle that holds every black pixel of p; null when it has none.
QRect inkBounds(const PicturePtr &p);

} // namespace glyphnote::test
