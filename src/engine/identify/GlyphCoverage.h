// Whether a family has a glyph for a text, asked of the face the run's
// rendering draws the family with (the same font, font merging off) and its
// character map as drawing applies it: a symbol-encoded face has the Latin-1
// codes that drawing maps onto its symbol codes. A code the face has no glyph
// for would be drawn as its missing-glyph box, or as nothing, and scored as if
// it were the family's character. What the face covers of codes 0 to 255 is
// read once per family and size, and again when the family's face changes
// (fonts activated or removed). UI thread only.
#pragma once

#include <cstdint>

#include <QString>

namespace glyphnote::Identify {

// True when family, rendered for a picture of the given height (as
// PictureRoutines::RenderText renders it at scale 1), has a glyph for every
// character of text. An empty text lacks nothing.
bool familyHasGlyphs(const QString &family, const QString &text, std::int32_t height);

} // namespace glyphnote::Identify
