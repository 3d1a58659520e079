// Reading a date written in a QLocale date format. Qt's own reader takes a
// two-digit year as 19yy and then refuses 29 February of "00"; this reader puts
// a two-digit year in the century that brings the date nearest to a reference
// day, so a short date written today reads back as the same day.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace glyphnote::DateText {

// The full year for a two-digit year: of the years ending in twoDigits, the
// one that puts month/day nearest to reference (dates that do not exist are
// skipped). 0 when no such date exists at all.
int nearestCenturyYear(int twoDigits, int month, int day, const QDate &reference);

// Parses text with a QLocale date format ("M/d/yy", "dd.MM.yyyy", "d MMM yyyy",
// quoted literals included). Month and day names are matched in locale without
// regard to case; spaces in the format match any run of white space. Returns an
// invalid QDate when the text does not fit the format or names no real day.
QDate parseWithFormat(const QString &text, const QString &format, const QLocale &locale, const QDate &reference);

} // namespace glyphnote::DateText
