/*
 * Builds and parses the lines of the resume list. headLines and rowLine make what the writer
 * saves, and read takes the lines back in either format: a list whose first line is not kHeader
 * goes line by line through Fonts::resumeRecord, any other is parsed here. unescaped undoes every
 * escape that escaped writes, which is how names in rows and in the #finished mark come back
 * exactly. Rows and marks are told apart only by whether the line holds a bar.
 */
#include "engine/identify/ResumeListFormat.h"

#include <charconv>
#include <cmath>

#include "engine/identify/Fonts.h"

namespace glyphnote::ResumeListFormat {

namespace {

const QString kModeKey = QStringLiteral("#mode ");
const QString kFinishedKey = QStringLiteral("#finished ");
const QString kSymbolMode = QStringLiteral("symbol");
const QString kCharacterMode = QStringLiteral("character");

// Escapes are written in uppercase hex, but hexDigit reads both cases, so "\x7c" and "\x7C" both
// give "|".
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Gives -1 for a non-hex character, which makes unescaped keep the backslash as a plain character.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// A row of this format: the name before the last "|", the match after it.
std::optional<Glyphnote> row(const QString &line)
{
    // Bars in row names are not escaped, so the last bar is the separator: "A|B|85.5" gives the
    // name "A|B" and the match 85.5.
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::nullopt;
    Glyphnote record;
    record.Name = unescaped(line.left(bar));
    // A double beyond float range becomes infinite when converted to float, so it is stored as 0.
    const float match = float(Fonts::leadingNumber(line.mid(bar + 1)));
    record.Match = std::isfinite(match) ? match : 0.0f;
    return record;
}

} // namespace

QStringList headLines(const RunMark &mark)
{
    // The mode line is always written, "character" when symbolMode is false. The #finished line is
    // written only once a family has finished, and its bars are escaped.
    QStringList lines{QString::fromLatin1(kHeader), kModeKey + (mark.symbolMode ? kSymbolMode : kCharacterMode)};
    if (mark.lastFinished)
        lines << kFinishedKey + escaped(*mark.lastFinished, true);
    return lines;
}

QString rowLine(const QString &name, float match)
{
    char digits[64];
    // Fixed format with no precision gives the shortest text that reads back as the same float, so
    // 85.5f gives "85.5".
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, match, std::chars_format::fixed);
    return escaped(name) + QLatin1Char('|') + QString::fromLatin1(digits, end.ptr - digits);
}

Contents read(const QStringList &lines)
{
    Contents contents;
    // An empty file reads as one empty line, which resumeRecord rejects, so the result has no rows
    // and no mark.
    if (lines.isEmpty() || lines.first() != QLatin1String(kHeader)) {
        // Written before this format: rows only, as the old list's reader took them.
        for (const QString &line : lines) {
            if (const std::optional<Glyphnote> record = Fonts::resumeRecord(line))
                contents.rows.push_back(*record);
        }
        return contents;
    }
    RunMark mark;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Bars are tested first, so a line such as "#mode x|1" counts as a row and not as a mark.
        if (line.contains(QLatin1Char('|'))) {
            if (const std::optional<Glyphnote> record = row(line))
                contents.rows.push_back(*record);
        } else if (line.startsWith(kModeKey)) {
            // Any value other than "symbol" means character mode, and a later mode line overrides
            // an earlier one.
            mark.symbolMode = line.mid(kModeKey.size()) == kSymbolMode;
        } else if (line.startsWith(kFinishedKey)) {
            mark.lastFinished = unescaped(line.mid(kFinishedKey.size()));
        }
        // Any other line (empty, or a mark this version does not know) tells nothing.
    }
    // The mark is set even when the list has no mode line, in which case symbolMode stays false.
    contents.mark = mark;
    return contents;
}

QString escaped(const QString &text, bool escapeBar)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Backslashes are escaped before anything else so that unescaping is exact. Other control
        // codes become "\xHH": a tab gives "\x09", DEL gives "\x7F", and a bar, when asked for,
        // gives "\x7C".
        const char16_t u = c.unicode();
        if (u == '\\')
            out += QStringLiteral("\\\\");
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F || (escapeBar && u == '|'))
            out += QLatin1String("\\x") + QLatin1Char(kHexDigits[u >> 4]) + QLatin1Char(kHexDigits[u & 0xF]);
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
            ++i;
        } else if (next == QLatin1Char('x') && i + 3 < text.size() && hexDigit(text.at(i + 2)) >= 0
                   && hexDigit(text.at(i + 3)) >= 0) {
            // For example, "\x7C" gives "|". Adding 3 to i here, plus the loop's own step, moves
            // past all four characters.
            out += QChar(char16_t(hexDigit(text.at(i + 2)) * 16 + hexDigit(text.at(i + 3))));
            i += 3;
        } else {
            // For example, "\q" keeps the backslash, and the "q" is copied on the next pass.
            out += c; // not an escape: the backslash stands for itself
        }
    }
    return out;
}

} // namespace glyphnote::ResumeListFormat
