/*
 * Builds the texts a run shows: the progress status, result names, the character for a symbol
 * code, and the message for an unreadable font folder.
 */
#include "engine/identify/RunText.h"

#include <cmath>

#include "app/settings/Localize.h"

namespace glyphnote::Identify {

int statusPercent(int i, int n)
{
    // A total of 0 counts as complete and avoids dividing by zero. Otherwise the result is
    // rounded: 1 of 3 gives 33.
    if (n == 0)
        return 100;
    return int(std::lround(double(i) / double(n) * 100.0));
}

QString statusLine(int i, int n, const QString &name)
{
    return Localize::kComplete() + QStringLiteral(": ") + QString::number(statusPercent(i, n))
        + QStringLiteral("%     ") + QString::number(i) + QStringLiteral(" of ") + QString::number(n)
        + QLatin1Char('\n') + name;
}

QString resultName(const QString &family, const QString &character, bool symbolMode)
{
    if (!symbolMode)
        return family;
    return family + QStringLiteral(": ") + character;
}

QString symbolCharacter(int code)
{
    // Only the low byte is kept, so 0x141 gives 0x41, "A".
    return QString(QChar(char16_t(code & 0xFF)));
}

QString unreadableFontFolderMessage(const QString &path)
{
    return QStringLiteral("The font folder \u201C%1\u201D cannot be read. Please check its permissions and try again.")
        .arg(path);
}

} // namespace glyphnote::Identify
