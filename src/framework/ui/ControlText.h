// Text settings of controls. Layouts were drawn for a 72-dpi screen, so a text
// size in points is applied as that many pixels: the texts then fit the
// controls at their laid-out sizes. "System" names the system's interface font.
#pragma once

#include <QString>

class QFont;
class QWidget;

namespace glyphnote {

// The font for a family name ("System" or empty: the system font) at size
// points drawn as that many pixels (rounded to whole pixels); a size of 0 or
// less keeps the default size.
QFont controlFont(const QString &family, double size);

// Applies controlFont(family, size) to control.
void setControlFont(QWidget *control, const QString &family, double size);

} // namespace glyphnote
