/*
 * A label that keeps its font family and size, so that TextWidth can measure its current text on a
 * separate scratch picture.
 */
#include "ui/controls/StaticTextWidth.h"

#include "framework/ui/ControlText.h"
#include "ui/controls/TextMeasure.h"

namespace glyphnote {

StaticTextWidth::StaticTextWidth(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextStyle(TextFont, TextSize);
}

void StaticTextWidth::setTextStyle(const QString &family, float size)
{
    TextFont = family;
    TextSize = size;
    setControlFont(this, family, size);
}

std::int32_t StaticTextWidth::TextWidth() const
{
    // Measured on a 100 x 100 scratch picture at depth 16; the label itself is never resized.
    return measuredTextWidth(TextFont, TextSize, text(), 100, 100, 16);
}

} // namespace glyphnote
