// The result window's rules on plain values: pending entries, match cells, row
// order, placement, symbol-mode rows, widening, sample kinds, page breaks and
// character-wise line breaking.
#include <QMargins>
#include <QTest>

#include "app/settings/Localize.h"
#include "ui/results/ResultRules.h"

using namespace glyphnote;

namespace {

// Every character is 10 units wide, so line breaks are easy to predict.
int tenPerCharacter(const QString &s)
{
    return int(s.size()) * 10;
}

} // namespace

// Each slot named X_data fills a QTest data table, and QTest then runs the slot X once per row,
// where QFETCH reads that row's columns by name; slots without a _data partner run once, in
// declaration order.
class tst_resultrules : public QObject
{
    Q_OBJECT

private slots:
    void pendingEntryReadsBack_data();
    void pendingEntryReadsBack();
    void entryWithoutBar();
    void matchCellText_data();
    void matchCellText();
    void matchCellValue();
    void compareMatchValues();
    void besideMainWindow_data();
    void besideMainWindow();
    void besideWidenedMainWindow_data();
    void besideWidenedMainWindow();
    void resultWindowFrame_data();
    void resultWindowFrame();
    void splitSymbolRow_data();
    void splitSymbolRow();
    void widenedMainWindowWidth_data();
    void widenedMainWindowWidth();
    void sampleTextFor();
    void needsNewPage();
    void pageParts_data();
    void pageParts();
    void chopLines_data();
    void chopLines();
    void chopLinesEndsWhenNothingFits();
    void webAddressSetting();
};

// Two rows put bars inside the name, so the split must return the whole name, bars included, and
// not cut it at the first bar it meets.
void tst_resultrules::pendingEntryReadsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("match");
    QTest::newRow("plain family") << QStringLiteral("Times") << 85.5f;
    QTest::newRow("perfect match") << QStringLiteral("DejaVu Sans") << 99.9f;
    QTest::newRow("odd digits") << QStringLiteral("Arial") << 85.34567f;
    QTest::newRow("zero") << QStringLiteral("Arial") << 0.0f;
    QTest::newRow("symbol mode bar") << QStringLiteral("Times: |") << 42.25f;
    QTest::newRow("several bars") << QStringLiteral("a|b|c") << 7.04f;
}

// A round trip: the entry built from a name and a match must split back into the same two values.
// QCOMPARE on floats compares fuzzily, so the match only has to survive to within that tolerance.
void tst_resultrules::pendingEntryReadsBack()
{
    QFETCH(QString, name);
    QFETCH(float, match);
    const QString entry = Results::pendingEntry(name, match);
    const Results::PendingResult back = Results::splitPendingEntry(entry);
    QCOMPARE(back.name, name);
    QCOMPARE(back.match, match);
}

// Text with no bar is read as a name alone, and its match defaults to 0.
void tst_resultrules::entryWithoutBar()
{
    const Results::PendingResult back = Results::splitPendingEntry(QStringLiteral("Times"));
    QCOMPARE(back.name, QStringLiteral("Times"));
    QCOMPARE(back.match, 0.0f);
}

// One decimal, at least two digits before the point (zero-padded), then a percent sign. For
// example, 5.06 rounds to 5.1 and is padded to 05.1%. 99.96 rounds to 100.0, and the cell widens
// to three digits instead of clipping.
void tst_resultrules::matchCellText_data()
{
    QTest::addColumn<float>("match");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit is padded") << 7.04f << QStringLiteral("07.0%");
    QTest::newRow("rounded up and padded") << 5.06f << QStringLiteral("05.1%");
    QTest::newRow("rounded down") << 85.34567f << QStringLiteral("85.3%");
    QTest::newRow("perfect") << 99.9f << QStringLiteral("99.9%");
    QTest::newRow("zero") << 0.0f << QStringLiteral("00.0%");
    QTest::newRow("threshold") << 85.0f << QStringLiteral("85.0%");
    QTest::newRow("carries into three digits") << 99.96f << QStringLiteral("100.0%");
}

void tst_resultrules::matchCellText()
{
    QFETCH(float, match);
    QFETCH(QString, text);
    QCOMPARE(Results::matchCellText(match), text);
}

// Reads back the number in front of the percent sign, leading zero included. A bare percent sign
// with no digits gives 0.
void tst_resultrules::matchCellValue()
{
    QCOMPARE(Results::matchCellValue(QStringLiteral("85.3%")), 85.3);
    QCOMPARE(Results::matchCellValue(QStringLiteral("07.0%")), 7.0);
    QCOMPARE(Results::matchCellValue(QStringLiteral("%")), 0.0);
}

// The third argument picks the direction: -1 sorts descending and 1 ascending. Only the sign of
// the result is checked, not its size.
void tst_resultrules::compareMatchValues()
{
    // Descending: the higher value first.
    QVERIFY(Results::compareMatchValues(90.0, 80.0, -1) < 0);
    QVERIFY(Results::compareMatchValues(80.0, 90.0, -1) > 0);
    // Ascending: the lower value first.
    QVERIFY(Results::compareMatchValues(80.0, 90.0, 1) < 0);
    QVERIFY(Results::compareMatchValues(90.0, 80.0, 1) > 0);
    // Equal values give exactly 0 whichever direction is asked for.
    QCOMPARE(Results::compareMatchValues(85.3, 85.3, -1), 0);
    QCOMPARE(Results::compareMatchValues(85.3, 85.3, 1), 0);
}

// The rows show that the result window stays put only when its x is at least the main window's
// right edge (400) or its y at least its bottom (375). Any other point, even (0, 0) above and to
// the left, moves it to (412, 50): 12 pixels right of the main window and level with its top.
void tst_resultrules::besideMainWindow_data()
{
    QTest::addColumn<QPoint>("resultAt");
    QTest::addColumn<QPoint>("expected");
    // Main window at (100, 50), 300 x 325: right edge 400, bottom 375.
    QTest::newRow("over the main window") << QPoint(150, 100) << QPoint(412, 50);
    QTest::newRow("above and left of it") << QPoint(0, 0) << QPoint(412, 50);
    QTest::newRow("wholly right of it") << QPoint(400, 100) << QPoint(400, 100);
    QTest::newRow("wholly below it") << QPoint(150, 375) << QPoint(150, 375);
    QTest::newRow("one pixel inside both edges") << QPoint(399, 374) << QPoint(412, 50);
}

void tst_resultrules::besideMainWindow()
{
    QFETCH(QPoint, resultAt);
    QFETCH(QPoint, expected);
    QCOMPARE(Results::besideMainWindow(resultAt, QRect(100, 50, 300, 325)), expected);
}

// Here whole frames are compared, and the result window keeps its place only when its frame shares
// no pixel with the main window's frame. At x 401 the result frame's left column is 400, which is
// the main frame's right column, so the window moves. At 402 it starts at 401 and stays. At -200
// its right column is -200 + 300 = 100, which reaches past 99, so it moves; at -250 it ends at 50
// and stays.
void tst_resultrules::besideWidenedMainWindow_data()
{
    QTest::addColumn<QPoint>("resultAt");
    QTest::addColumn<QPoint>("expected");
    // Main window at (100, 50), 300 x 325, already widened; result window
    // 300 x 300. Both framed by a 1-pixel border and a 24-pixel title bar, so
    // the main window's frame spans x 99..400 and y 26..375.
    QTest::newRow("left of it") << QPoint(-250, 100) << QPoint(-250, 100);
    QTest::newRow("above it") << QPoint(150, -300) << QPoint(150, -300);
    QTest::newRow("above and left of it") << QPoint(-250, -300) << QPoint(-250, -300);
    QTest::newRow("over it") << QPoint(150, 100) << QPoint(412, 50);
    QTest::newRow("left of it, frame reaching into its border") << QPoint(-200, 100) << QPoint(412, 50);
    QTest::newRow("beyond its right edge") << QPoint(420, 100) << QPoint(420, 100);
    QTest::newRow("frames side by side") << QPoint(402, 100) << QPoint(402, 100);
    QTest::newRow("frames sharing a column of border") << QPoint(401, 100) << QPoint(412, 50);
    QTest::newRow("below it") << QPoint(150, 400) << QPoint(150, 400);
}

void tst_resultrules::besideWidenedMainWindow()
{
    QFETCH(QPoint, resultAt);
    QFETCH(QPoint, expected);
    const QMargins decorations(1, 24, 1, 1);
    const QRect main(100, 50, 300, 325);
    // marginsAdded grows the client rectangle outward by the border and title bar, which gives the
    // frame the rule compares.
    const QRect resultFrame = QRect(resultAt, QSize(300, 300)).marginsAdded(decorations);
    QCOMPARE(Results::besideWidenedMainWindow(resultAt, resultFrame, main, main.marginsAdded(decorations)), expected);
}

// In the second row the wanted frame runs past x 1280, so it goes left of the main frame instead:
// 700 - 12 - 302 = 386. With a full-width main window the frame lands at x 0 and y 578 = 900 -
// 322, the lowest on-screen spot, which is below the sample canvas (y 318 to 459). In the last row
// nothing is clear of the sample, so the wanted x 1292 is only pulled back onto the screen: 1280 -
// 302 = 978.
void tst_resultrules::resultWindowFrame_data()
{
    // A 1280 x 900 screen. The result window's frame is 302 x 322; the main
    // window's frame and its sample canvas vary.
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("sample");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("room beside: where it wants to be")
        << QRect(412, 50, 302, 322) << QRect(100, 50, 300, 350) << QRect(256, 90, 124, 141)
        << QRect(412, 50, 302, 322);
    QTest::newRow("past the right edge: left of the main window")
        << QRect(1251, 50, 302, 322) << QRect(700, 50, 539, 350) << QRect(980, 90, 240, 141)
        << QRect(386, 50, 302, 322);
    QTest::newRow("main window as wide as the screen: below it")
        << QRect(1292, 265, 302, 322) << QRect(0, 265, 1280, 350) << QRect(646, 318, 614, 141)
        << QRect(0, 578, 302, 322);
    QTest::newRow("no room below either: kept on the screen, clear of the sample")
        << QRect(1292, 265, 302, 322) << QRect(0, 265, 1280, 500) << QRect(646, 318, 614, 141)
        << QRect(0, 578, 302, 322);
    QTest::newRow("title bar above the screen: moved down onto it")
        << QRect(412, -20, 302, 322) << QRect(100, -20, 300, 350) << QRect(256, 20, 124, 141)
        << QRect(412, 0, 302, 322);
    QTest::newRow("nowhere clear of the sample: where it wanted, on the screen")
        << QRect(1292, 0, 302, 322) << QRect(0, 0, 1280, 900) << QRect(0, 0, 1280, 900)
        << QRect(978, 0, 302, 322);
}

void tst_resultrules::resultWindowFrame()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, sample);
    QFETCH(QRect, expected);
    // Every row shares the same screen rectangle, passed last.
    QCOMPARE(Results::resultWindowFrame(wanted, mainFrame, sample, QRect(0, 0, 1280, 900)), expected);
}

// A symbol-mode cell is the family, a colon and a blank, then the character. The character comes
// back empty when it is a blank or a colon, and also when the cell has no such separator at all,
// in which case the whole cell is the family. Blanks inside the family name are kept.
void tst_resultrules::splitSymbolRow_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("character");
    QTest::newRow("letter") << QStringLiteral("Arial: A") << QStringLiteral("Arial") << QStringLiteral("A");
    QTest::newRow("space character") << QStringLiteral("Arial:  ") << QStringLiteral("Arial") << QString();
    QTest::newRow("colon character") << QStringLiteral("Arial: :") << QStringLiteral("Arial") << QString();
    QTest::newRow("bar character") << QStringLiteral("Times: |") << QStringLiteral("Times") << QStringLiteral("|");
    QTest::newRow("ordinary row") << QStringLiteral("Arial") << QStringLiteral("Arial") << QString();
    QTest::newRow("family with blanks") << QStringLiteral("DejaVu Sans: g") << QStringLiteral("DejaVu Sans")
                                        << QStringLiteral("g");
}

void tst_resultrules::splitSymbolRow()
{
    QFETCH(QString, cell);
    QFETCH(QString, family);
    QFETCH(QString, character);
    const Results::SymbolRow row = Results::splitSymbolRow(cell);
    QCOMPARE(row.family, family);
    QCOMPARE(row.character, character);
}

// Every row fits width = max(current, min(2 × picture + 40, screen)). For example, picture 200
// needs 440; a 400 screen caps that at 400; and a current 900 is never reduced.
void tst_resultrules::widenedMainWindowWidth_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("expected");
    QTest::newRow("100 wide picture: 240 needed, keeps 300") << 300 << 100 << 1920 << 300;
    QTest::newRow("200 wide picture: grows to 440") << 300 << 200 << 1920 << 440;
    QTest::newRow("narrow screen caps it") << 300 << 200 << 400 << 400;
    QTest::newRow("never narrower") << 900 << 200 << 400 << 900;
    QTest::newRow("already wider than the screen allows, needing more") << 900 << 600 << 800 << 900;
    QTest::newRow("exactly enough") << 440 << 200 << 1920 << 440;
}

void tst_resultrules::widenedMainWindowWidth()
{
    QFETCH(int, current);
    QFETCH(int, pictureWidth);
    QFETCH(int, screen);
    QFETCH(int, expected);
    QCOMPARE(Results::widenedMainWindowWidth(current, pictureWidth, screen), expected);
}

// Kind 0 is a fixed alphabet with digits, kind 1 the localized sample, and kind 2 the caller's own
// text. Any other kind, negative ones included, gives an empty string.
void tst_resultrules::sampleTextFor()
{
    QCOMPARE(Results::sampleTextFor(0, QStringLiteral("mine")),
             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"));
    QCOMPARE(Results::sampleTextFor(1, QStringLiteral("mine")), Localize::kSampleText());
    QCOMPARE(Results::sampleTextFor(2, QStringLiteral("mine")), QStringLiteral("mine"));
    QCOMPARE(Results::sampleTextFor(3, QStringLiteral("mine")), QString());
    QCOMPARE(Results::sampleTextFor(-1, QStringLiteral("mine")), QString());
}

// The limit is 640, so a block from 600 that is 40 high ends exactly on it and fits, while 41 does
// not.
void tst_resultrules::needsNewPage()
{
    // A 700-high page: blocks may reach down to 700 - 48 - 12 = 640.
    QVERIFY(!Results::needsNewPage(700, 600, 40));
    QVERIFY(Results::needsNewPage(700, 600, 41));
    // Even from the top margin at 36, a block taller than the page still reports that it needs a
    // new page.
    QVERIFY(Results::needsNewPage(700, 36, 1000));
}

// firstY applies only to the first part; every later part starts at the top margin 36. From there
// (640 - 36) / 10 gives 60 whole lines. The "other line ends" row shows that \r\n and \r both
// become \n, and from 620 only two lines fit. On a 50-high page the limit is negative, yet each
// line still gets its own part, so the split always advances.
void tst_resultrules::pageParts_data()
{
    // Lines 10 high, a 700-high page: parts reach down to 640 at most.
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("firstY");
    QTest::addColumn<QStringList>("expected");
    // Joins the numbers from..to with '\n' and no trailing newline, matching how the expected
    // parts are built.
    auto numbered = [](int from, int to) {
        QStringList lines;
        for (int i = from; i <= to; ++i)
            lines << QString::number(i);
        return lines.join(QLatin1Char('\n'));
    };
    QTest::newRow("fits exactly") << numbered(1, 4) << 700 << 600 << QStringList{numbered(1, 4)};
    QTest::newRow("one line past the page") << numbered(1, 5) << 700 << 600
                                            << QStringList{numbered(1, 4), QStringLiteral("5")};
    // From the top (36), a page holds 60 lines.
    QTest::newRow("over three pages") << numbered(1, 150) << 700 << 36
                                      << QStringList{numbered(1, 60), numbered(61, 120), numbered(121, 150)};
    QTest::newRow("other line ends") << QStringLiteral("1\r\n2\r3") << 700 << 620
                                     << QStringList{QStringLiteral("1\n2"), QStringLiteral("3")};
    QTest::newRow("no line fits: one a page") << QStringLiteral("a\nb") << 50 << 36
                                              << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("empty") << QString() << 700 << 36 << QStringList{QString()};
}

void tst_resultrules::pageParts()
{
    QFETCH(QString, block);
    QFETCH(int, pageHeight);
    QFETCH(int, firstY);
    QFETCH(QStringList, expected);
    // The height is the number of newlines plus one, so an empty part still measures as one line
    // (10).
    const auto tenPerLine = [](const QString &part) { return int(part.count(QLatin1Char('\n')) + 1) * 10; };
    // 36 is the top margin used for every page after the first.
    QCOMPARE(Results::pageParts(block, pageHeight, firstY, 36, tenPerLine), expected);
}

// Text that fits on one line is trimmed at both ends. Once the text is broken, inner lines keep
// their trailing blanks, as in "abc " at width 40. Breaks fall inside words when needed.
void tst_resultrules::chopLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits: trimmed") << QStringLiteral("  abc  ") << 100 << QStringLiteral("abc");
    QTest::newRow("one character too wide: cut two short") << QStringLiteral("abcdefghijk") << 100
                                                             << QStringLiteral("abcdefghi\njk");
    QTest::newRow("inner lines keep their blanks") << QStringLiteral("abc def ghij") << 40
                                                   << QStringLiteral("abc \ndef \nghij");
    QTest::newRow("cut inside words") << QStringLiteral("abcdefghij") << 40
                                      << QStringLiteral("abcd\nefgh\nij");
    QTest::newRow("empty") << QString() << 100 << QString();
}

void tst_resultrules::chopLines()
{
    QFETCH(QString, text);
    QFETCH(int, pageWidth);
    QFETCH(QString, expected);
    QCOMPARE(Results::chopLines(text, pageWidth, tenPerCharacter), expected);
}

// Width 5 is less than the 10 units of a single character.
void tst_resultrules::chopLinesEndsWhenNothingFits()
{
    // Not even one character fits: each still gets a line, and the loop ends.
    QCOMPARE(Results::chopLines(QStringLiteral("abc"), 5, tenPerCharacter), QStringLiteral("a\nb\nc"));
}

// The environment variable overrides the built-in default. It is unset first, so a value already
// in the test environment cannot change the default check, and unset again afterwards, so later
// tests see the default.
void tst_resultrules::webAddressSetting()
{
    qunsetenv("GLYPHNOTE_WEB_ADDRESS");
    QCOMPARE(Results::productWebAddress(), QStringLiteral("www.glyphnote.com"));
    qputenv("GLYPHNOTE_WEB_ADDRESS", "fonts.example.org");
    QCOMPARE(Results::productWebAddress(), QStringLiteral("fonts.example.org"));
    qunsetenv("GLYPHNOTE_WEB_ADDRESS");
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_resultrules)
#include "tst_resultrules.moc"
