// The result record: a font's name and its match, as the resume list stores
// them (Fonts::fontlist). A plain value.
#pragma once

#include <QString>

namespace glyphnote {

class Glyphnote
{
public:
    Glyphnote() = default; // Name "" and Match 0

    QString Name;
    float Match = 0.0f;
};

} // namespace glyphnote
