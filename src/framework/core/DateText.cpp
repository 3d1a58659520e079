/*
 * Parses dates by turning a QLocale format string into tokens and then matching the trimmed input
 * against them from left to right, advancing one shared position. Numeric fields read digits of
 * any script. Name fields take the longest month or day name of the locale that matches, and
 * literals match without regard to case. Once every token has matched and the whole input is used
 * up, nearestCenturyYear places a two-digit year relative to the reference date, and a missing
 * year defaults to the reference year.
 */
#include "framework/core/DateText.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace glyphnote::DateText {

namespace {

// Literal is fixed text, Space is any run of white space, and the others are the date fields that
// a run of format letters stands for.
enum class Field { Literal, Space, Day, DayName, Month, MonthName, Year2, Year4 };

struct Token
{
    Field field;
    QString literal; // for Literal
};

std::vector<Token> tokenize(const QString &format)
{
    std::vector<Token> tokens;
    // Consecutive spaces collapse into one Space token and other consecutive characters join one
    // Literal, so the parser compares whole literal strings at a time.
    auto addLiteral = [&tokens](QChar c) {
        if (c.isSpace()) {
            if (tokens.empty() || tokens.back().field != Field::Space)
                tokens.push_back({Field::Space, QString()});
            return;
        }
        if (!tokens.empty() && tokens.back().field == Field::Literal)
            tokens.back().literal += c;
        else
            tokens.push_back({Field::Literal, QString(c)});
    };

    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // 'text' is literal; '' is a single quote, inside quotes or out.
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                addLiteral(c);
                i += 2;
                continue;
            }
            ++i;
            while (i < format.size()) {
                if (format.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                        addLiteral(format.at(i));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                addLiteral(format.at(i));
                ++i;
            }
            continue;
        }
        // The length of a run of one letter chooses the field: d and dd are numeric and ddd or
        // longer is a name, the same holds for M, and yy is a two-digit year while any other run
        // of y, a single y included, is a four-digit one.
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            Field field;
            if (c == QLatin1Char('d'))
                field = run >= 3 ? Field::DayName : Field::Day;
            else if (c == QLatin1Char('M'))
                field = run >= 3 ? Field::MonthName : Field::Month;
            else
                field = run == 2 ? Field::Year2 : Field::Year4;
            tokens.push_back({field, QString()});
            i += run;
            continue;
        }
        // Any other character, letters this parser does not treat as fields included, must appear
        // literally in the input.
        addLiteral(c);
        ++i;
    }
    return tokens;
}

// Reads up to maxDigits decimal digits (at least minDigits) at pos. Digits of
// any script count, those outside the BMP (a surrogate pair each) included.
bool readNumber(const QString &text, qsizetype &pos, int minDigits, int maxDigits, int &value)
{
    int count = 0;
    value = 0;
    // Stops at the first non-digit or after maxDigits, so "123" read as a day consumes "12" and
    // leaves "3" for the next token.
    while (pos < text.size() && count < maxDigits) {
        char32_t code = text.at(pos).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(code) && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1));
            units = 2;
        }
        // digitValue is -1 for a character that is not a decimal digit, which ends the number.
        const int digit = QChar::digitValue(code);
        if (digit < 0)
            break;
        value = value * 10 + digit;
        pos += units;
        ++count;
    }
    return count >= minDigits;
}

// The longest of names (each paired with its number) that text continues with at pos.
bool readName(const QString &text, qsizetype &pos, const std::vector<std::pair<QString, int>> &names, int &value)
{
    qsizetype best = 0;
    for (const auto &[name, number] : names) {
        // Only a longer match replaces the best one, so for "March 5" the full "March" wins over
        // "Mar" and pos moves past the whole word.
        if (name.size() > best && QStringView(text).mid(pos).startsWith(name, Qt::CaseInsensitive)) {
            best = name.size();
            value = number;
        }
    }
    // With no match best stays 0, pos does not move and value keeps what it had.
    pos += best;
    return best > 0;
}

std::vector<std::pair<QString, int>> monthNames(const QLocale &locale)
{
    std::vector<std::pair<QString, int>> names;
    for (int m = 1; m <= 12; ++m) {
        // Long and short forms, in both format and standalone variants, are all listed, so a name
        // written in any of them matches; repeated entries do no harm.
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            names.emplace_back(locale.monthName(m, type), m);
            names.emplace_back(locale.standaloneMonthName(m, type), m);
        }
    }
    return names;
}

std::vector<std::pair<QString, int>> dayNames(const QLocale &locale)
{
    std::vector<std::pair<QString, int>> names;
    for (int d = 1; d <= 7; ++d) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            names.emplace_back(locale.dayName(d, type), d);
            names.emplace_back(locale.standaloneDayName(d, type), d);
        }
    }
    return names;
}

} // namespace

int nearestCenturyYear(int twoDigits, int month, int day, const QDate &reference)
{
    const int refYear = reference.year();
    // base is the first year of the reference's century, and the double modulo keeps it right for
    // negative years: 2024 gives 2000 and -150 gives -200.
    const int base = refYear - (refYear % 100 + 100) % 100;
    int bestYear = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    // Tries the previous, the same and the next century. With reference 2024-06-01 and 98/1/1 the
    // candidates are 1998, 2098 and 2198, and 1998 is nearest.
    for (int century : {base - 100, base, base + 100}) {
        const QDate candidate(century + twoDigits, month, day);
        // A day that does not exist in that year, such as 29 February in a non-leap year, is
        // skipped.
        if (!candidate.isValid())
            continue;
        const qint64 distance = std::llabs(reference.daysTo(candidate));
        // Strict less-than keeps the earlier century when two candidates are equally far away.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestYear = candidate.year();
        }
    }
    // Stays 0 only when none of the three candidates exists, and the caller's QDate of year 0 is
    // then invalid.
    return bestYear;
}

QDate parseWithFormat(const QString &text, const QString &format, const QLocale &locale, const QDate &reference)
{
    // Leading and trailing white space is ignored. day and month start at -1, so a format that
    // lacks either field rejects every text.
    const QString input = text.trimmed();
    int day = -1;
    int month = -1;
    int year = 0;
    bool haveYear = false;
    int twoDigitYear = -1;
    qsizetype pos = 0;

    for (const Token &token : tokenize(format)) {
        int value = 0;
        switch (token.field) {
        case Field::Space:
            while (pos < input.size() && input.at(pos).isSpace())
                ++pos;
            break;
        case Field::Literal:
            if (!QStringView(input).mid(pos).startsWith(token.literal, Qt::CaseInsensitive))
                return QDate();
            pos += token.literal.size();
            break;
        case Field::Day:
            if (!readNumber(input, pos, 1, 2, day))
                return QDate();
            break;
        case Field::DayName:
            // A day name only has to be present; its value is never compared with the resulting
            // date.
            if (!readName(input, pos, dayNames(locale), value))
                return QDate();
            break;
        case Field::Month:
            if (!readNumber(input, pos, 1, 2, month))
                return QDate();
            break;
        case Field::MonthName:
            if (!readName(input, pos, monthNames(locale), month))
                return QDate();
            break;
        case Field::Year2:
            if (!readNumber(input, pos, 2, 2, twoDigitYear))
                return QDate();
            break;
        case Field::Year4:
            if (!readNumber(input, pos, 4, 4, year))
                return QDate();
            haveYear = true;
            break;
        }
    }
    // Input left over means the text does not fit the format, so "5/3/24x" fails.
    if (pos != input.size() || day < 1 || month < 1)
        return QDate();
    if (twoDigitYear >= 0)
        year = nearestCenturyYear(twoDigitYear, month, day, reference);
    else if (!haveYear)
        year = reference.year();
    const QDate date(year, month, day);
    // QDate rejects a day that does not exist, so 31 April gives an invalid date.
    return date.isValid() ? date : QDate();
}

} // namespace glyphnote::DateText
