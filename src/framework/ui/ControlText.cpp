#include "framework/ui/ControlText.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace glyphnote {

QFont controlFont(const QString &family, double size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamilies({family});
    // Widget fonts take whole pixels; the laid-out sizes are whole numbers anyway.
    if (size > 0)
        font.setPixelSize(std::max(1, qRound(size)));
    return font;
}

void setControlFont(QWidget *control, const QString &family, double size)
{
    if (control)
        control->setFont(controlFont(family, size));
}

} // namespace glyphnote
