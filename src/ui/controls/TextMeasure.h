// The text measurement the self-sizing controls share: the width of a string in
// a family and size, measured on a scratch picture that lives only for that
// measurement. Only family and size apply: bold or italic text measures as plain.
#pragma once

#include <cstdint>

#include <QString>

namespace glyphnote {

// The width in pixels, through toInt32. Throws NilObjectException when the
// scratch picture (pictureWidth x pictureHeight at depth) cannot be made.
std::int32_t measuredTextWidth(const QString &family, float size, const QString &text, int pictureWidth,
                               int pictureHeight, int depth);

} // namespace glyphnote
