/*
 * Wraps a local QDateTime. The accessors read its date and time parts, and TotalSeconds converts
 * through milliseconds since the epoch. ParseDate tries the locale's date formats in turn through
 * DateText, so what ShortDate writes reads back as the same day.
 */
#include "framework/core/Date.h"

#include <cmath>

#include <QLocale>

#include "framework/core/DateText.h"

namespace glyphnote {

Date::Date()
    : m_moment(QDateTime::currentDateTime())
{
}

Date::Date(const QDateTime &moment)
    : m_moment(moment)
{
}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : m_moment(QDate(year, month, day), QTime(hour, minute, second))
{
}

double Date::TotalSeconds() const
{
    return double(m_moment.toMSecsSinceEpoch()) / 1000.0;
}

void Date::setTotalSeconds(double seconds)
{
    // Rounded to the nearest millisecond, the resolution QDateTime keeps; 1.0004 seconds becomes
    // 1000 ms.
    m_moment = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)));
}

int Date::Year() const { return m_moment.date().year(); }
int Date::Month() const { return m_moment.date().month(); }
int Date::Day() const { return m_moment.date().day(); }
int Date::Hour() const { return m_moment.time().hour(); }
int Date::Minute() const { return m_moment.time().minute(); }
int Date::Second() const { return m_moment.time().second(); }

int Date::DayOfWeek() const
{
    // Qt counts Monday 1 to Sunday 7.
    return m_moment.date().dayOfWeek() % 7 + 1;
}

QString Date::ShortDate() const
{
    return QLocale().toString(m_moment.date(), QLocale::ShortFormat);
}

namespace {

// A two-digit year becomes a four-digit one and the other way round, so a date
// typed with either kind of year is read in the same locale.
QString withOtherYearWidth(const QString &format)
{
    // Text between single quotes is copied unchanged so a literal y is not rewritten. A run of
    // exactly two y's becomes four and any other run becomes two, so "dd.MM.yy" gives
    // "dd.MM.yyyy".
    QString result;
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            result += c;
            ++i;
            continue;
        }
        if (!inQuote && c == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            result += run == 2 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            i += run;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

} // namespace

bool ParseDate(const QString &text, DatePtr &out)
{
    const QLocale locale;
    // Today is the reference that puts a two-digit year into the nearest century.
    const QDate today = QDate::currentDate();
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    // The first format that yields a valid date wins, so the short format takes precedence over
    // the long one.
    for (const QString &format : {shortFormat, withOtherYearWidth(shortFormat), locale.dateFormat(QLocale::LongFormat)}) {
        const QDate date = DateText::parseWithFormat(text, format, locale, today);
        if (date.isValid()) {
            out = std::make_shared<Date>(date.year(), date.month(), date.day());
            return true;
        }
    }
    return false;
}

} // namespace glyphnote
