// A moment in local time, shared through DatePtr. A new Date is the current date
// and time. ShortDate writes the date in the user's short date format (the default
// QLocale) and ParseDate reads that format back to the same date, two-digit years
// included.
#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

namespace glyphnote {

class Date;
using DatePtr = std::shared_ptr<Date>;

class Date
{
public:
    // Now.
    Date();
    explicit Date(const QDateTime &moment);
    // Midnight at the start of the given day, or that time of it.
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Seconds since 1970-01-01 00:00 UTC; differences give elapsed time.
    double TotalSeconds() const;
    void setTotalSeconds(double seconds);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 for Sunday to 7 for Saturday.
    int DayOfWeek() const;

    // The date alone in the user's short date format.
    QString ShortDate() const;

    const QDateTime &dateTime() const { return m_moment; }

private:
    QDateTime m_moment;
};

// Reads text as a date in the user's date formats (the short format, the same
// with a four- or two-digit year, the long format). On success out becomes a new
// Date at midnight of that day and the result is true; otherwise out is left
// alone and the result is false.
bool ParseDate(const QString &text, DatePtr &out);

} // namespace glyphnote
