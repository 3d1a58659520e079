// The tests' one picture comparison: equal sizes and equal colours, or a message
// naming the first differing pixel.
#pragma once

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote::test {

// Empty when a and b have the same size and the same colour at every pixel;
// otherwise a description of the first difference (size, or pixel and colours).
QString pictureDifference(const PicturePtr &a, const PicturePtr &b);

// A picture drawn from rows of text: '#' is black, anything else white. 32-bit.
PicturePtr pictureFromRows(const QStringList &rows, int depth = 32);

// The picture as rows of '#' (ink) and '.' (anything else), for readable failures.
QStringList rowsOf(const PicturePtr &p);

} // namespace glyphnote::test

#define GN_COMPARE_PICTURES(a, b)                                                                          \
    do {                                                                                                   \
        const QString gnDifference = glyphnote::test::pictureDifference((a), (b));                          \
        QVERIFY2(gnDifference.isEmpty(), qPrintable(gnDifference));                                        \
    } while (false)
