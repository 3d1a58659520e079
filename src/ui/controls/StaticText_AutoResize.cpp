#include "ui/controls/StaticText_AutoResize.h"

#include "framework/ui/ControlText.h"
#include "ui/controls/TextMeasure.h"

namespace glyphnote {

StaticText_AutoResize::StaticText_AutoResize(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextStyle(TextFont, TextSize);
}

void StaticText_AutoResize::setTextStyle(const QString &family, float size)
{
    TextFont = family;
    TextSize = size;
    setControlFont(this, family, size);
}

void StaticText_AutoResize::Event_Open()
{
    // Measured before anything changes: a failed measurement keeps the width
    // and raises no Open.
    const int width = measuredTextWidth(TextFont, TextSize, text(), 1, 1, 2);
    resize(width, height());
    if (Open)
        Open();
}

} // namespace glyphnote
