/*
 * Sizes a check box to its caption on open, then passes on the Open event; setTextStyle keeps the
 * measuring style and the shown font in step.
 */
#include "ui/controls/CheckBox_AutoResize.h"

#include "framework/ui/ControlText.h"
#include "ui/controls/TextMeasure.h"

namespace glyphnote {

CheckBox_AutoResize::CheckBox_AutoResize(QWidget *parent)
    : QCheckBox(parent)
{
    setTextStyle(TextFont, TextSize);
}

void CheckBox_AutoResize::setTextStyle(const QString &family, float size)
{
    TextFont = family;
    TextSize = size;
    setControlFont(this, family, size);
}

void CheckBox_AutoResize::Event_Open()
{
    // Example: a caption measuring 57 pixels gives a width of 77.
    const int width = measuredTextWidth(TextFont, TextSize, text(), 1, 1, 2) + kBoxWidth;
    resize(width, height());
    if (Open)
        Open();
}

} // namespace glyphnote
