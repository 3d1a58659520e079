// What a text canvas shows for a family the font system does not have, were it
// drawn in the face handed out in its place: the picture a canvas must never
// show under that family's name. For tests that link the desktop library.
#pragma once

#include <QFontInfo>
#include <QImage>
#include <QSize>
#include <QString>

#include "framework/core/Graphics.h"
#include "ui/controls/TextCanvas.h"

namespace glyphnote::test {

// Empty when the font system has family itself (no face stands in for it).
inline QImage standInCanvasImage(const QString &family, const QString &text, QSize size)
{
    TextCanvas standIn;
    standIn.resize(size);
    standIn.TextFont = QFontInfo(makeFont(family, 48)).family();
    if (standIn.TextFont == family)
        return {};
    standIn.GetText = [text] { return text; };
    return standIn.grab().toImage();
}

} // namespace glyphnote::test
