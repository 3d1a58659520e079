// Date, ShortDate and ParseDate: a date written in the user's short format reads
// back as the same day in every locale, two-digit years included.
#include <QTest>

#include "framework/core/Date.h"
#include "framework/core/DateText.h"

using namespace glyphnote;

class TestDate : public QObject
{
    Q_OBJECT

private slots:
    // Tests change the process-wide default locale, so it is put back to the system one after
    // every test function.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void shortDateRoundTrips_data();
    void shortDateRoundTrips();
    void shortDateRoundTripsInEveryLocale();
    void otherYearWidthAndLongFormatParse();
    void unparsableTextLeavesDateAlone_data();
    void unparsableTextLeavesDateAlone();
    void nearestCenturyYear_data();
    void nearestCenturyYear();
    void parseWithFormat_data();
    void parseWithFormat();
    void fieldsAndSeconds();
};

void TestDate::shortDateRoundTrips_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    const QDate today = QDate::currentDate();
    // Six locales times four dates gives 24 rows.
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ja_JP", "ko_KR", "C"}) {
        QTest::addRow("%s-today", name) << QString::fromLatin1(name) << today;
        // 29 February of a year ending in 00: Qt's own two-digit reading fails here.
        QTest::addRow("%s-leap-day-2000", name) << QString::fromLatin1(name) << QDate(2000, 2, 29);
        QTest::addRow("%s-new-years-eve-1999", name) << QString::fromLatin1(name) << QDate(1999, 12, 31);
        // A date 40 years ahead checks that a two-digit year is read forward into the next century
        // when that is the nearer one.
        QTest::addRow("%s-in-forty-years", name) << QString::fromLatin1(name) << today.addYears(40);
    }
}

void TestDate::shortDateRoundTrips()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QLocale::setDefault(QLocale(locale));
    // A time other than midnight lets the test check that ShortDate leaves it out and that
    // ParseDate yields hour 0.
    const Date written(date.year(), date.month(), date.day(), 17, 45, 12);
    const QString text = written.ShortDate();
    QVERIFY2(!text.contains(QLatin1Char(':')), qPrintable(text)); // the date alone

    DatePtr read;
    // ParseDate reports success by its return value and puts the read date into the pointer passed
    // to it.
    QVERIFY2(ParseDate(text, read), qPrintable(text));
    QVERIFY(read);
    QCOMPARE(read->dateTime().date(), date);
    QCOMPARE(read->Hour(), 0);
}

void TestDate::shortDateRoundTripsInEveryLocale()
{
    // Digits of other scripts (some outside the BMP), month names, literals.
    QStringList failures;
    // Every language, script and territory Qt knows; failures are collected and reported together
    // instead of stopping at the first.
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        for (const QDate &date : {QDate::currentDate(), QDate(2000, 2, 29)}) {
            const QString text = Date(date.year(), date.month(), date.day()).ShortDate();
            DatePtr read;
            // read is used only after ParseDate returned true, through the short-circuit of ||.
            if (!ParseDate(text, read) || read->dateTime().date() != date)
                failures << locale.name() + QStringLiteral(": ") + text;
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void TestDate::otherYearWidthAndLongFormatParse()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US"))); // short format M/d/yy
    DatePtr read;
    // Although the short format has yy, a four-digit year, leading zeros, surrounding spaces and
    // the long format are all accepted.
    QVERIFY(ParseDate(QStringLiteral("3/15/2024"), read));
    QCOMPARE(read->dateTime().date(), QDate(2024, 3, 15));
    QVERIFY(ParseDate(QStringLiteral(" 03/05/24 "), read));
    QCOMPARE(read->dateTime().date(), QDate(2024, 3, 5));
    QVERIFY(ParseDate(QLocale().toString(QDate(2023, 7, 4), QLocale::LongFormat), read));
    QCOMPARE(read->dateTime().date(), QDate(2023, 7, 4));

    QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); // short format dd/MM/yyyy
    // The reverse: fr_FR writes yyyy, yet the two-digit year 24 still reads as 2024.
    QVERIFY(ParseDate(QStringLiteral("15/03/24"), read));
    QCOMPARE(read->dateTime().date(), QDate(2024, 3, 15));
}

void TestDate::unparsableTextLeavesDateAlone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "en_US" << "";
    QTest::newRow("words") << "en_US" << "yesterday";
    // February 2024 has no 30th, and 2023 on the next row is not a leap year.
    QTest::newRow("no-such-day") << "en_US" << "2/30/24";
    QTest::newRow("no-leap-day") << "en_US" << "2/29/23";
    QTest::newRow("month-13") << "en_US" << "13/1/24";
    QTest::newRow("trailing-garbage") << "en_US" << "3/15/24x";
    // de_DE reads the day first, so 15 lands in the month field and fails.
    QTest::newRow("us-date-in-germany") << "de_DE" << "3/15/24";
    QTest::newRow("german-date-in-us") << "en_US" << "15.03.24";
    QTest::newRow("year-zero") << "fr_FR" << "01/01/0000";
}

void TestDate::unparsableTextLeavesDateAlone()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // A distinct object whose pointer must survive: on failure out must still point at it, checked
    // by shared_ptr identity, not by value.
    const auto before = std::make_shared<Date>(1990, 1, 2);
    DatePtr out = before;
    QVERIFY(!ParseDate(text, out));
    QCOMPARE(out, before);
}

void TestDate::nearestCenturyYear_data()
{
    // twoDigits is the year within its century; 0 in the year column means no year fits.
    QTest::addColumn<int>("twoDigits");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<int>("year");
    QTest::newRow("this-century") << 24 << 3 << 15 << QDate(2025, 6, 1) << 2024;
    QTest::newRow("last-century") << 99 << 12 << 31 << QDate(2025, 6, 1) << 1999;
    // Of the years ending in 00, 2000 is a leap year while 1900 and 2100 are not, so only 2000 has
    // a 29 February.
    QTest::newRow("leap-day-00") << 0 << 2 << 29 << QDate(2025, 6, 1) << 2000;
    // From 2099-12-20, 2101-01-05 lies about two weeks ahead while 2001-01-05 is 98 years back, so
    // the later century wins.
    QTest::newRow("next-century-near-the-turn") << 1 << 1 << 5 << QDate(2099, 12, 20) << 2101;
    // 2098-12-31 is one day before the reference, far nearer than 2198.
    QTest::newRow("day-before-reference") << 98 << 12 << 31 << QDate(2099, 1, 1) << 2098;
    // No year ending in 01 is a leap year, so 29 February never exists and 0 comes back.
    QTest::newRow("no-such-day-anywhere") << 1 << 2 << 29 << QDate(2025, 6, 1) << 0;
}

void TestDate::nearestCenturyYear()
{
    QFETCH(int, twoDigits);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, reference);
    QTEST(DateText::nearestCenturyYear(twoDigits, month, day, reference), "year");
}

void TestDate::parseWithFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("month-name") << "5 Feb 2024" << "d MMM yyyy" << "C" << QDate(2024, 2, 5);
    // Month and weekday names match regardless of case.
    QTest::newRow("long-names-any-case") << "monday, FEBRUARY 5, 2024" << "dddd, MMMM d, yyyy" << "en_US" << QDate(2024, 2, 5);
    QTest::newRow("quoted-literal") << "2024 year 02 month 05" << "yyyy 'year' MM 'month' dd" << "C" << QDate(2024, 2, 5);
    // In the format two quotes stand for one literal quote in the text.
    QTest::newRow("escaped-quote") << "05'02'24" << "dd''MM''yy" << "C" << QDate(2024, 2, 5);
    // In ko_KR the spaces of the format may be missing from the text.
    QTest::newRow("spaces-optional") << "24.2.5." << "yy. M. d." << "ko_KR" << QDate(2024, 2, 5);
    // A no-break space in the text matches a plain space in the format.
    QTest::newRow("no-break-space") << QString::fromUtf8("24.\xC2\xA0" "2. 5.") << "yy. M. d." << "ko_KR" << QDate(2024, 2, 5);
    // An invalid QDate as expected means the parse must fail: yyyy takes only a four-digit year,
    // and d on the next row at most two digits.
    QTest::newRow("four-digit-year-needs-four") << "5/2/24" << "d/M/yyyy" << "C" << QDate();
    QTest::newRow("three-digit-day") << "123/2/2024" << "d/M/yyyy" << "C" << QDate();
}

void TestDate::parseWithFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, locale);
    // The fixed reference 2025-06-01 keeps two-digit years independent of today's date.
    QTEST(DateText::parseWithFormat(text, format, QLocale(locale), QDate(2025, 6, 1)), "expected");
}

void TestDate::fieldsAndSeconds()
{
    const Date d(2024, 3, 15, 13, 4, 5);
    QCOMPARE(d.Year(), 2024);
    QCOMPARE(d.Month(), 3);
    QCOMPARE(d.Day(), 15);
    QCOMPARE(d.Hour(), 13);
    QCOMPARE(d.Minute(), 4);
    QCOMPARE(d.Second(), 5);
    QCOMPARE(d.DayOfWeek(), 6); // a Friday; Sunday is 1

    const QDateTime utc(QDate(2024, 3, 15), QTime(13, 4, 5), Qt::UTC);
    // A week apart must differ by 7 × 86400 = 604800 seconds.
    QCOMPARE(Date(utc.addDays(7)).TotalSeconds() - Date(utc).TotalSeconds(), 7 * 86400.0);
    // One day after 1970-01-01 UTC gives 86400, so TotalSeconds counts from the Unix epoch.
    QCOMPARE(Date(QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC)).TotalSeconds(), 86400.0);

    Date copy;
    // Setting the seconds taken from d must restore the same moment.
    copy.setTotalSeconds(d.TotalSeconds());
    QCOMPARE(copy.dateTime(), d.dateTime());

    // A default-constructed Date holds the current time, allowed 5 seconds of slack.
    const Date now;
    QVERIFY(qAbs(now.TotalSeconds() - double(QDateTime::currentSecsSinceEpoch())) < 5.0);
}

QTEST_GUILESS_MAIN(TestDate)
#include "tst_date.moc"
