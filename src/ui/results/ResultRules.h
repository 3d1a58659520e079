// The arithmetic and text rules of the result window, on plain values: how a
// pending result is written and read back, how a match cell reads, how rows
// compare, where the window goes beside the main window, how a symbol-mode row
// splits into family and character, how far a sample widens the main window,
// and the page rules of the printed sample sheets. MatchList and its printing
// call these; tests call them directly.
#pragma once

#include <cstdint>
#include <functional>

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace glyphnote::Results {

// A pending result as MatchList keeps it: name, "|", the percentage in the
// shortest decimal form that reads back as the same single-precision value.
QString pendingEntry(const QString &name, float match);

struct PendingResult
{
    QString name;
    float match = 0.0f;
};

// Splits a pending entry at its LAST "|": the percentage never holds one, so a
// name that does (symbol mode's "|" character) stays whole. An entry without
// "|" is all name, with match 0.
PendingResult splitPendingEntry(const QString &entry);

// The match cell: the value formatted "00.0" (at least two digits before the
// point, one after, halves away from zero) followed by "%": 7.04 -> "07.0%".
QString matchCellText(float match);

// The number at the start of a match cell ("85.3%" -> 85.3), 0 when none.
double matchCellValue(const QString &cell);

// Row order for a sort direction d (1 ascending, -1 descending): 0 for equal
// values; otherwise negative when the row with value a goes first. With d = -1
// the higher value goes first, with d = 1 the lower.
int compareMatchValues(double a, double b, int direction);

// Where the result window goes when it opens: when its top-left corner lies
// left of the main window's right edge and above its bottom edge (both strict),
// 12 pixels right of the main window with the tops aligned; otherwise where it is.
QPoint besideMainWindow(QPoint resultTopLeft, const QRect &mainWindow);

// Where the result window goes after the main window widened. Positions as for
// besideMainWindow, plus both outer frames (decorations included). The window
// stays where it is while its frame is clear of the main window's frame, also
// when the user keeps it left of or above the main window; only when the frames
// overlap does it move 12 pixels right of the main window, tops aligned.
QPoint besideWidenedMainWindow(QPoint resultTopLeft, const QRect &resultFrame, const QRect &mainWindow,
                               const QRect &mainFrame);

// The result window's outer frame on the screen's available area. Where the
// window wants to be (wanted) when that lies on the area; otherwise 12 pixels
// right of the main window's frame, left of it, below it or above it (tops or
// left edges aligned), the first side with room for it; with no side free,
// the first of below, above, right and left that, kept on the area, leaves the
// sample clear; failing all, wanted kept on the area.
QRect resultWindowFrame(const QRect &wanted, const QRect &mainFrame, const QRect &sample, const QRect &area);

struct SymbolRow
{
    QString family;
    QString character; // empty: the row names no character
};

// A symbol-mode font cell ("Times: A"): the family before the first ":" and the
// character between the first and any second ":", both trimmed of blanks. A
// cell without ":" gives an empty character.
SymbolRow splitSymbolRow(const QString &cell);

// The main window's width after a sample of width pictureWidth is shown: it
// grows to 2 x pictureWidth + 40, at most to the widest content that the
// screen's available area holds with the window's decorations; it never shrinks.
int widenedMainWindowWidth(int currentWidth, int pictureWidth, int widestContent);

// The printed sample text for a sample kind: 0 the alphabet with digits, 1 the
// pangram, 2 the custom text, anything else nothing.
QString sampleTextFor(std::int32_t sampleType, const QString &customText);

// The alphabet sample (kind 0).
QString alphabetSample();

// True when a sample block of height blockHeight starting at baseline y no
// longer fits above the page's bottom margin, so a new page starts first.
bool needsNewPage(int pageHeight, int y, int blockHeight);

// A sample block (its lines already broken to the page's width) in the parts
// that go on successive pages. The first part must fit, by needsNewPage, when
// asked at firstY, every later one when asked at laterY on a fresh page; a
// part's height is height(its lines). Each part holds at least one line, so a
// line taller than a page still gets one. A block that fits is one part.
QStringList pageParts(const QString &block, int pageHeight, int firstY, int laterY,
                      const std::function<int(const QString &)> &height);

// Character-wise line breaking for a page width, widths measured by measure
// (a text's width, as an integer). While a text is too wide, the candidate
// shrinks from its whole length by one character at a time, the first
// candidate being two characters shorter; every line but the last keeps its
// blanks, the last is trimmed. Lines are joined with "\n". A first character
// alone wider than the page still makes a line of its own, so the loop always
// ends.
QString chopLines(const QString &s, int pageWidth, const std::function<int(const QString &)> &measure);

// The web address printed in the page footer: the environment setting
// GLYPHNOTE_WEB_ADDRESS when set, "www.glyphnote.com" otherwise.
QString productWebAddress();

} // namespace glyphnote::Results
