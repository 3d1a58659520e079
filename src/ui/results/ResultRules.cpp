/*
 * Plain-value rules behind the result window: encoding and reading pending entries, formatting and
 * comparing match cells, placing the result window against the main window, splitting symbol rows,
 * widening the main window, and paginating printed samples. No function keeps state between calls.
 * The printing helpers take measuring callbacks, so every width and height decision comes from the
 * caller's graphics context.
 */
#include "ui/results/ResultRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/settings/Localize.h"
#include "engine/identify/Fonts.h"
#include "framework/ui/ScreenPlacement.h"

namespace glyphnote::Results {

QString pendingEntry(const QString &name, float match)
{
    char digits[64];
    // With no precision given, fixed format writes the shortest digits that read back as the same
    // float, e.g. 85.3f gives "85.3"; the returned end pointer bounds the text.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, match, std::chars_format::fixed);
    return name + QLatin1Char('|') + QString::fromLatin1(digits, end.ptr - digits);
}

PendingResult splitPendingEntry(const QString &entry)
{
    const qsizetype bar = entry.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        return PendingResult{entry, 0.0f};
    // Everything before the last bar is the name: "A|B|85.3" gives name "A|B" and match 85.3.
    return PendingResult{entry.left(bar), float(Fonts::leadingNumber(entry.mid(bar + 1)))};
}

QString matchCellText(float match)
{
    // One decimal, halves away from zero, taken from the single-precision value.
    const double tenths = std::round(double(match) * 10.0);
    // Width 4 counts the point, so values under ten gain a leading zero ("07.0"), while 100 reads
    // "100.0".
    return QString::asprintf("%04.1f", tenths / 10.0) + QLatin1Char('%');
}

double matchCellValue(const QString &cell)
{
    return Fonts::leadingNumber(cell);
}

int compareMatchValues(double a, double b, int direction)
{
    if (a == b)
        return 0;
    // With a = 90 and b = 80, higherFirst is -1: direction -1 returns -1 (a first), direction 1
    // returns 1. Any direction not below zero, 0 included, sorts ascending.
    const int higherFirst = a > b ? -1 : 1;
    return direction < 0 ? higherFirst : -higherFirst;
}

QPoint besideMainWindow(QPoint resultTopLeft, const QRect &mainWindow)
{
    // x + width is the first column past the window, one more than QRect::right().
    const int right = mainWindow.x() + mainWindow.width();
    const int bottom = mainWindow.y() + mainWindow.height();
    // Main window at (0,0) sized 800x600, result at (100,50): the corner is inside, so it moves to
    // (812,0).
    if (resultTopLeft.x() < right && resultTopLeft.y() < bottom)
        return QPoint(right + 12, mainWindow.y());
    return resultTopLeft;
}

QPoint besideWidenedMainWindow(QPoint resultTopLeft, const QRect &resultFrame, const QRect &mainWindow,
                               const QRect &mainFrame)
{
    // The corner test of the opening rule would also catch a window the user
    // put left of or above the main window, which widening to the right never
    // reaches: only a real overlap moves it.
    if (!resultFrame.intersects(mainFrame))
        return resultTopLeft;
    return QPoint(mainWindow.x() + mainWindow.width() + 12, mainWindow.y());
}

QRect resultWindowFrame(const QRect &wanted, const QRect &mainFrame, const QRect &sample, const QRect &area)
{
    // An empty area means no screen is known, so nothing is clamped.
    if (area.isEmpty() || area.contains(wanted))
        return wanted;
    constexpr int kGap = 12;
    const QSize size = wanted.size();
    const QRect right(QPoint(mainFrame.x() + mainFrame.width() + kGap, mainFrame.y()), size);
    const QRect left(QPoint(mainFrame.x() - kGap - size.width(), mainFrame.y()), size);
    const QRect below(QPoint(mainFrame.x(), mainFrame.y() + mainFrame.height() + kGap), size);
    const QRect above(QPoint(mainFrame.x(), mainFrame.y() - kGap - size.height()), size);
    // Beside the main window for real: moved along its side only, not into it.
    for (const QRect &spot : {right, left, below, above}) {
        // Each side is tried in turn; the first clamped spot that still sits beside the frame
        // wins.
        const QRect placed = keptWithin(spot, area);
        // Clamping may slide a side spot only along that side: a right spot pushed left off the
        // screen edge changes x and is rejected.
        const bool besideStill = (spot == right || spot == left) ? placed.x() == spot.x() : placed.y() == spot.y();
        if (besideStill && !placed.intersects(mainFrame))
            return placed;
    }
    // No side has room: over the main window, but not over the sample.
    for (const QRect &spot : {below, above, right, left}) {
        const QRect placed = keptWithin(spot, area);
        if (!placed.intersects(sample))
            return placed;
    }
    return keptWithin(wanted, area);
}

SymbolRow splitSymbolRow(const QString &cell)
{
    const qsizetype colon = cell.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return SymbolRow{cell.trimmed(), QString()};
    QString character = cell.mid(colon + 1);
    const qsizetype secondColon = character.indexOf(QLatin1Char(':'));
    if (secondColon >= 0)
        character.truncate(secondColon);
    return SymbolRow{cell.left(colon).trimmed(), character.trimmed()};
}

int widenedMainWindowWidth(int currentWidth, int pictureWidth, int widestContent)
{
    // Computed in long long so a huge picture width cannot overflow int.
    const long long need = 2LL * pictureWidth + 40;
    if (currentWidth >= need)
        return currentWidth;
    // Current 500, picture 300: need is 640; widest 1200 gives 640, widest 600 gives 600, and
    // widest 400 keeps 500.
    return int(std::max<long long>(currentWidth, std::min<long long>(need, widestContent)));
}

QString alphabetSample()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
}

QString sampleTextFor(std::int32_t sampleType, const QString &customText)
{
    switch (sampleType) {
    case 0:
        return alphabetSample();
    case 1:
        return Localize::kSampleText();
    case 2:
        return customText;
    default:
        return QString();
    }
}

bool needsNewPage(int pageHeight, int y, int blockHeight)
{
    // 48 is the bottom margin and 12 the gap after a block: page 792, y 700, block 40 gives 744 <
    // 752, so a new page.
    return (long long)pageHeight - 48 < (long long)y + blockHeight + 12;
}

QStringList pageParts(const QString &block, int pageHeight, int firstY, int laterY,
                      const std::function<int(const QString &)> &height)
{
    QString text = block;
    // CRLF goes first, so it becomes one break and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));

    QStringList parts;
    QStringList part;
    int y = firstY;
    // The part grows a line at a time while y stays at the part's start, since the height is
    // measured over the whole joined part.
    for (const QString &line : lines) {
        QStringList grown = part;
        grown << line;
        // A part that is still empty always takes the line, so each part has at least one line.
        if (!part.isEmpty() && needsNewPage(pageHeight, y, height(grown.join(QLatin1Char('\n'))))) {
            parts << part.join(QLatin1Char('\n'));
            grown = QStringList{line};
            y = laterY;
        }
        part = grown;
    }
    // The last part is always added, so an empty block gives one empty part.
    parts << part.join(QLatin1Char('\n'));
    return parts;
}

QString chopLines(const QString &text, int pageWidth, const std::function<int(const QString &)> &measure)
{
    QString s = text;
    QString result;
    while (!s.isEmpty()) {
        int tw = measure(s);
        qsizetype n = s.size();
        bool cut = false;
        // Trace for "abcd" too wide: n becomes 3 and "ab" is measured; if it fits, "ab" is a line
        // and "cd" is the rest.
        while (tw > pageWidth) {
            --n;
            if (n - 1 < 1) {
                // Not even one character fits: it gets a line of its own, so the
                // remainder always shrinks.
                n = 2;
                cut = true;
                break;
            }
            tw = measure(s.left(n - 1));
            cut = true;
        }
        if (!result.isEmpty())
            result += QLatin1Char('\n');
        if (!cut) {
            // Only a remainder that fits whole ends the loop.
            result += s.trimmed();
            break;
        }
        result += s.left(n - 1);
        s = s.mid(n - 1);
    }
    return result;
}

QString productWebAddress()
{
    // A blank setting falls back to the built-in address.
    const QString configured = qEnvironmentVariable("GLYPHNOTE_WEB_ADDRESS").trimmed();
    return configured.isEmpty() ? QStringLiteral("www.glyphnote.com") : configured;
}

} // namespace glyphnote::Results
