// A picture of one printed letter, as a user would open or drop it: black
// "Liberation Sans" (fonts-liberation) on white, large enough for the clarifier.
#pragma once

#include <QImage>
#include <QString>

namespace glyphnote::test {

// letter centred in a 120 x 140 RGB32 image, 110 pixels high.
QImage letterImage(const QString &letter);

} // namespace glyphnote::test
