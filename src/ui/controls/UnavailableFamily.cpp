/*
 * Decides whether a family still draws as itself, and supplies the fixed notice text shown in its
 * place.
 */
#include "ui/controls/UnavailableFamily.h"

#include "plugins/fonts/FontFamilyNames.h"

namespace glyphnote::UnavailableFamily {

bool isUnavailable(const QString &family)
{
    return family != QLatin1String("System") && !FontFamilyNames::selectsItself(family);
}

QString notice()
{
    return QStringLiteral("This font is no longer available.");
}

} // namespace glyphnote::UnavailableFamily
