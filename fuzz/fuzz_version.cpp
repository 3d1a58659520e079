// The update check's reply handling over arbitrary bodies: the cut of a body
// at a byte limit (wholeUtf8Prefix), the version number of the reply
// (RegGlobals::vers2num) and its comparison with the running version. The
// number is never NaN, a line break after the reply changes nothing, a reply
// that starts with no number (an error page) counts as 0, and a plain
// three-part version gets the number its parts spell.
#include <cmath>

#include <QRegularExpression>
#include <QString>

#include "FuzzSupport.h"
#include "app/settings/RegGlobals.h"
#include "framework/services/HTTPSocket.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// A valid UTF-8 text cut at any byte loses at most one partial character.
void checkUtf8Cut(const QByteArray &input)
{
    const QByteArray valid = QString::fromUtf8(input).toUtf8();
    const qsizetype cutAt = valid.isEmpty() ? 0 : qsizetype(std::uint8_t(input.back())) * valid.size() / 255;
    const QByteArray cut = valid.left(cutAt);
    const QByteArray kept = wholeUtf8Prefix(cut);
    fuzz::check(valid.startsWith(kept) && cut.size() - kept.size() <= 3, "the cut body is not a short prefix");
    fuzz::check(kept.size() == valid.size() || (std::uint8_t(valid[kept.size()]) & 0xC0) != 0x80,
                "the cut body ends inside a character");
    fuzz::check(QString::fromUtf8(kept).toUtf8() == kept, "the cut body is no valid UTF-8");
}

bool startsWithNumberCharacter(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('+')
        || c == QLatin1Char('-') || c.isSpace();
}

void checkVersion(const QString &reply)
{
    const float newest = RegGlobals::vers2num(reply);
    fuzz::check(!std::isnan(newest), "vers2num gave NaN", reply);
    const float withBreak = RegGlobals::vers2num(reply + QLatin1Char('\n'));
    fuzz::check(withBreak == newest || (std::isnan(withBreak) && std::isnan(newest)),
                "a line break after the reply changed its number", reply);
    if (!startsWithNumberCharacter(reply))
        fuzz::check(newest == 0.0f, "a reply that starts with no number is not 0", reply);

    const QString running = runningVersionText(1, 0, 0);
    const bool newer = isNewerVersion(reply, running);
    fuzz::check(newer == isNewerVersion(reply + QLatin1Char('\n'), running),
                "a line break after the reply changed the verdict", reply);
    fuzz::check(!newer || startsWithNumberCharacter(reply), "a reply without a number counts as newer", reply);
    fuzz::check(versionAvailableText(QStringLiteral("Version 1 is available"), reply)
                    == QStringLiteral("Version ") + reply + QStringLiteral(" is available"),
                "the message does not show the reply as received", reply);

    static const QRegularExpression plain(QStringLiteral("\\A([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\z"));
    const QRegularExpressionMatch m = plain.match(reply);
    if (m.hasMatch()) {
        const double spelled = m.captured(1).toInt() + m.captured(2).toInt() / 1e3 + m.captured(3).toInt() / 1e6;
        fuzz::check(std::fabs(double(newest) - spelled) <= std::fabs(spelled) * 1.2e-7,
                    "a plain version does not get the number its parts spell", reply);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkUtf8Cut(input);
    // The body as the client hands it on: at most 64 KiB, ending on a whole character.
    const QByteArray body = wholeUtf8Prefix(input.left(HTTPSocket::kMaxBodyBytes));
    checkVersion(QString::fromUtf8(body));
    return 0;
}
