/*
 * Compares two pictures pixel by pixel and converts between pictures and rows of text, where the
 * pixel value 0 is ink and the text shows it as '#'. pictureDifference walks rows top to bottom
 * and stops at the first mismatch. The row helpers let tests draw small pictures inline and print
 * failing ones readably.
 */
#include "support/PictureCompare.h"

#include <QStringList>

#include "framework/core/RGBSurface.h"

namespace glyphnote::test {

QString pictureDifference(const PicturePtr &a, const PicturePtr &b)
{
    // Two null pictures compare equal (empty message); exactly one null is a difference.
    if (!a || !b)
        return (a || b) ? QStringLiteral("one picture is nil") : QString();
    if (a->Width() != b->Width() || a->Height() != b->Height())
        return QStringLiteral("sizes differ: %1x%2 against %3x%4")
            .arg(a->Width()).arg(a->Height()).arg(b->Width()).arg(b->Height());
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const Color ca = a->surface().Pixel(x, y);
            const Color cb = b->surface().Pixel(x, y);
            // Scanning row by row, the message names the topmost, then leftmost, differing pixel,
            // with colours as zero-padded hex of at least six digits.
            if (ca != cb)
                return QStringLiteral("first difference at (%1, %2): %3 against %4")
                    .arg(x).arg(y)
                    .arg(ca, 6, 16, QLatin1Char('0'))
                    .arg(cb, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

PicturePtr pictureFromRows(const QStringList &rows, int depth)
{
    const int height = int(rows.size());
    int width = 0;
    // Width is the longest row; e.g. rows "#" and "##." give a 3 by 2 picture, and a short row's
    // missing pixels stay as NewPicture made them.
    for (const QString &row : rows)
        width = std::max(width, int(row.size()));
    PicturePtr p = NewPicture(width, height, depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < int(rows[y].size()); ++x) {
            if (rows[y][x] == QLatin1Char('#'))
                p->surface().SetPixel(x, y, 0);
        }
    }
    return p;
}

QStringList rowsOf(const PicturePtr &p)
{
    QStringList rows;
    for (int y = 0; y < p->Height(); ++y) {
        QString row;
        for (int x = 0; x < p->Width(); ++x)
            row += p->surface().Pixel(x, y) == 0 ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

} // namespace glyphnote::test
