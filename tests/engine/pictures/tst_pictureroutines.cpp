// The picture primitives: trim, ink test, grey, threshold, scale, depth, copy,
// text rendering. Rendering tests use Liberation Sans (fonts-liberation) and
// Nimbus Roman (fonts-urw-base35).
#include <QGuiApplication>
#include <QRect>
#include <QTest>

#include "app/settings/AppGlobals.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/core/Messages.h"
#include "framework/core/RGBSurface.h"
#include "framework/core/RuntimeException.h"
#include "support/InkBounds.h"
#include "support/MessageRecorder.h"
#include "support/PictureCompare.h"

using namespace glyphnote;
namespace PR = glyphnote::PictureRoutines;
using glyphnote::test::inkBounds;
using glyphnote::test::MessageRecorder;

namespace {

// The rendering tests measure this face; the expected ink sizes below hold for it and would change
// with another font.
const QString kSans = QStringLiteral("Liberation Sans");

// Builds a blank picture of the given depth and paints one block of colour on it; every test here
// treats the unpainted area that NewPicture leaves as white.
PicturePtr withBlock(int width, int height, const QRect &block, Color colour = 0, int depth = 32)
{
    PicturePtr p = NewPicture(width, height, depth);
    // Rows that want no ink at all pass QRect(), which is empty, so nothing is drawn and the
    // picture stays blank.
    if (!block.isEmpty()) {
        p->graphics().ForeColor = colour;
        p->graphics().FillRect(block.x(), block.y(), block.width(), block.height());
    }
    return p;
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the table of rows that QFETCH reads
// in the slot of the same name.
class TestPictureRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimCropsToInkPlusTwo_data();
    void trimCropsToInkPlusTwo();
    void trimOfNothingIsNil();
    void hasPixelsNeedsElevenInOneRow_data();
    void hasPixelsNeedsElevenInOneRow();
    void trimToInkRefusesOnlyBlankPictures_data();
    void trimToInkRefusesOnlyBlankPictures();
    void threshold_data();
    void threshold();
    void color2Gray_data();
    void color2Gray();
    void grayscaleWorksInPlace();
    void scaleFitsWithoutEnlarging_data();
    void scaleFitsWithoutEnlarging();
    void squishFillsExactly();
    void scaleDrawsAsTheFrameworkDoes_data();
    void scaleDrawsAsTheFrameworkDoes();
    void scaleAndSetDepthRefuseNothing();
    void setDepthConverts();
    void copyPicCopiesOrSaysSo();
    void renderTextSizesAndBaseline();
    void renderTextInkSize_data();
    void renderTextInkSize();
    void renderTextThresholdLeavesPureChannels();
    void renderTextFailureSaysSo();
    void setPicTypesNamesTheSet();
};

// crop is the rectangle of the source that the trimmed picture must reproduce, given in source
// coordinates, so its size is also the expected size of the result.
void TestPictureRoutines::trimCropsToInkPlusTwo_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<Color>("colour");
    QTest::addColumn<QRect>("crop");
    const QSize s60(60, 80);
    // Fallback crop for a 60x80 picture: the whole picture less its last column and row, 59x79
    // from the origin.
    const QRect whole(0, 0, 59, 79);
    // A single column, row or pixel of ink, or a near-black block, is not cropped to; each of
    // these rows expects the fallback instead.
    QTest::newRow("no ink: less last column and row") << 32 << s60 << QRect() << Color(0) << whole;
    QTest::newRow("one column of ink") << 32 << s60 << QRect(30, 10, 1, 40) << Color(0) << whole;
    QTest::newRow("one row of ink") << 32 << s60 << QRect(5, 20, 30, 1) << Color(0) << whole;
    QTest::newRow("one pixel of ink") << 32 << s60 << QRect(7, 7, 1, 1) << Color(0) << whole;
    QTest::newRow("very dark grey is not ink") << 32 << s60 << QRect(10, 10, 20, 20) << RGB(1, 1, 1) << whole;
    // Ink spans x 10 to 20 and y 5 to 30, an 11x26 rectangle; the crop starts at the ink and is
    // two larger each way, 13x28.
    QTest::newRow("x 10-20, y 5-30 of 50x40") << 32 << QSize(50, 40) << QRect(10, 5, 11, 26) << Color(0)
                                                << QRect(10, 5, 13, 28);
    // Ink touches the right and bottom edges, so the 7x8 crop reaches two positions past the
    // source; those positions must come out white.
    QTest::newRow("ink at right and bottom edges") << 32 << QSize(20, 20) << QRect(15, 14, 5, 6) << Color(0)
                                                     << QRect(15, 14, 7, 8);
    QTest::newRow("16-bit source") << 16 << QSize(50, 40) << QRect(10, 5, 11, 26) << Color(0)
                                    << QRect(10, 5, 13, 28);
}

void TestPictureRoutines::trimCropsToInkPlusTwo()
{
    QFETCH(int, depth);
    QFETCH(QSize, size);
    QFETCH(QRect, ink);
    QFETCH(Color, colour);
    QFETCH(QRect, crop);
    PicturePtr source = withBlock(size.width(), size.height(), ink, colour, depth);
    // A speck of another colour shows that the copy keeps colours, not just ink.
    source->surface().SetPixel(size.width() - 3, 0, RGB(0, 0, 255));

    // TrimPicture always returns a 16-bit picture in these cases, whatever the source depth.
    PicturePtr trimmed = PR::TrimPicture(source);
    QVERIFY(trimmed);
    QCOMPARE(trimmed->Depth(), 16);
    QCOMPARE(QSize(trimmed->Width(), trimmed->Height()), crop.size());
    for (int y = 0; y < crop.height(); ++y) {
        for (int x = 0; x < crop.width(); ++x) {
            const int sx = crop.x() + x;
            const int sy = crop.y() + y;
            // Positions past the source's right or bottom edge have no source pixel; the trim must
            // have filled them with white.
            const bool inside = sx < source->Width() && sy < source->Height();
            // 16-bit keeps pure black and white; other colours lose their low bits.
            const Color expected = inside ? source->surface().Pixel(sx, sy) : Color(0xFFFFFF);
            const Color got = trimmed->surface().Pixel(x, y);
            // The mask keeps the top 5 red, 6 green and 5 blue bits, so colours are compared only
            // as far as 5-6-5 can hold them; the blue speck survives as 0x0000F8.
            if ((expected & 0xF8FCF8) != (got & 0xF8FCF8))
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(got, 6, 16).arg(expected, 6, 16)));
        }
    }
}

// Unlike Threshold, Scale and SetDepth, both trims give nil for a nil picture instead of throwing.
void TestPictureRoutines::trimOfNothingIsNil()
{
    QVERIFY(!PR::TrimPicture(nullptr));
    QVERIFY(!PR::TrimToInk(nullptr));
    // One column wide: the picture less its last column has no width left.
    QVERIFY(!PR::TrimPicture(NewPicture(1, 30, 32)));
}

// Each string is one row of pixels; the test names read '#' as ink and '.' as blank.
void TestPictureRoutines::hasPixelsNeedsElevenInOneRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("expected");
    // Ten ink pixels in one row, at every other position.
    const QString ten = QStringLiteral("#.#.#.#.#.#.#.#.#.#.....");
    const QString elevenScattered = QStringLiteral("#..#.#.#.#..#.#.#.##...#");
    // Thirty ink pixels in all, yet false: the count is taken per row, and no row reaches eleven.
    QTest::newRow("ten in every row") << QStringList{ten, ten, ten} << 32 << false;
    QTest::newRow("eleven scattered in one row") << QStringList{ten, elevenScattered, ten} << 32 << true;
    QTest::newRow("eleven adjacent in last row") << QStringList{ten, QStringLiteral("...###########")} << 32 << true;
    // Eleven rows holding one ink pixel each: eleven in total, but never eleven in a single row,
    // so false.
    QTest::newRow("eleven in a column only") << QStringList(11, QStringLiteral("#")) << 32 << false;
    QTest::newRow("16-bit") << QStringList{elevenScattered} << 16 << true;
}

void TestPictureRoutines::hasPixelsNeedsElevenInOneRow()
{
    QFETCH(QStringList, rows);
    QFETCH(int, depth);
    QFETCH(bool, expected);
    QCOMPARE(PR::hasPixels(test::pictureFromRows(rows, depth)), expected);
}

// blank tells whether TrimToInk must give nil; otherwise its result must equal TrimPicture's
// result for the same picture.
void TestPictureRoutines::trimToInkRefusesOnlyBlankPictures_data()
{
    QTest::addColumn<QRect>("block");
    QTest::addColumn<Color>("colour");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("blank");
    QTest::newRow("white") << QRect() << Color(0) << 32 << true;
    QTest::newRow("white, 16-bit") << QRect() << Color(0) << 16 << true;
    // 0x010101 is not ink here either, matching the trim row where very dark grey is not cropped
    // to.
    QTest::newRow("near black is no ink") << QRect(2, 2, 5, 5) << Color(0x010101) << 32 << true;
    // A single pixel is enough ink for TrimToInk, although hasPixels asks for eleven in one row.
    QTest::newRow("one pixel in the last corner") << QRect(11, 8, 1, 1) << Color(0) << 32 << false;
    QTest::newRow("one pixel in the first corner, 16-bit") << QRect(0, 0, 1, 1) << Color(0) << 16 << false;
    QTest::newRow("a block") << QRect(3, 2, 4, 5) << Color(0) << 32 << false;
}

void TestPictureRoutines::trimToInkRefusesOnlyBlankPictures()
{
    // A picture with any ink is trimmed exactly as TrimPicture trims it, even
    // ink that TrimPicture does not crop to (a single pixel); a blank one gives nil.
    QFETCH(QRect, block);
    QFETCH(Color, colour);
    QFETCH(int, depth);
    QFETCH(bool, blank);
    // A 12x9 picture, so (11, 8) is its last pixel.
    const PicturePtr p = withBlock(12, 9, block, colour, depth);
    const PicturePtr trimmed = PR::TrimToInk(p);
    if (blank)
        QVERIFY(!trimmed);
    else
        GN_COMPARE_PICTURES(trimmed, PR::TrimPicture(p));
}

// Threshold works per channel: a channel below the level becomes 0 and any other becomes 255, so
// only a pixel with all three channels below the level turns black.
void TestPictureRoutines::threshold_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("level");
    QTest::addColumn<Color>("in");
    QTest::addColumn<Color>("out");
    // At level 0 no channel can be below the level, so even black turns white.
    QTest::newRow("0 turns black white") << 32 << 0 << Color(0) << Color(0xFFFFFF);
    // At 256 every channel, 255 included, is below the level, so even white turns black.
    QTest::newRow("256 turns white black") << 32 << 256 << Color(0xFFFFFF) << Color(0);
    QTest::newRow("below 0 turns black white") << 32 << -5 << Color(0) << Color(0xFFFFFF);
    QTest::newRow("above 256 turns white black") << 32 << 1000 << Color(0xFFFFFF) << Color(0);
    // The comparison is strict: at 127 a channel of 126 goes to 0 while 127 goes to 255.
    QTest::newRow("127: 126 goes black") << 32 << 127 << RGB(126, 126, 126) << Color(0);
    QTest::newRow("127: 127 goes white") << 32 << 127 << RGB(127, 127, 127) << Color(0xFFFFFF);
    QTest::newRow("128: 127 goes black") << 32 << 128 << RGB(127, 127, 127) << Color(0);
    QTest::newRow("128: 128 goes white") << 32 << 128 << RGB(128, 128, 128) << Color(0xFFFFFF);
    // Red 0 is below 1 and goes to 0, green 1 is not and goes to 255, blue 0 goes to 0: pure
    // green.
    QTest::newRow("1: only 0 goes black") << 32 << 1 << RGB(0, 1, 0) << RGB(0, 255, 0);
    // 200 and 128 reach the level and go to 255, 50 does not and goes to 0, leaving magenta rather
    // than black ink.
    QTest::newRow("colour goes magenta, not ink") << 32 << 128 << RGB(200, 50, 128) << RGB(255, 0, 255);
    QTest::newRow("16-bit grey goes black") << 16 << 128 << RGB(100, 100, 100) << Color(0);
    QTest::newRow("16-bit colour goes yellow") << 16 << 128 << RGB(200, 200, 50) << RGB(255, 255, 0);
}

void TestPictureRoutines::threshold()
{
    QFETCH(int, depth);
    QFETCH(int, level);
    QFETCH(Color, in);
    QFETCH(Color, out);
    PicturePtr p = NewPicture(5, 2, depth);
    p->surface().SetPixel(1, 1, in);
    // Threshold changes the picture in place and returns the same pointer it was given.
    QCOMPARE(PR::Threshold(p, level), p);
    QCOMPARE(p->surface().Pixel(1, 1), out);
    // Every other pixel was white and stays white, unless the level is above 255.
    QCOMPARE(p->surface().Pixel(4, 0), level > 255 ? Color(0) : Color(0xFFFFFF));
    // A nil picture throws here, where the trims return nil.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::Threshold(nullptr, level));
}

// Color2Gray takes the integer mean of the three channels and puts it in all three.
void TestPictureRoutines::color2Gray_data()
{
    QTest::addColumn<Color>("in");
    QTest::addColumn<int>("grey");
    // 255 / 3 = 85.
    QTest::newRow("pure red") << RGB(255, 0, 0) << 85;
    QTest::newRow("white") << RGB(255, 255, 255) << 255;
    QTest::newRow("black") << Color(0) << 0;
    QTest::newRow("mean truncates") << RGB(255, 255, 254) << 254; // 254.67
    QTest::newRow("small mean truncates") << RGB(1, 2, 4) << 2;   // 2.33
}

// RGB builds the expected grey from the one mean value.
void TestPictureRoutines::color2Gray()
{
    QFETCH(Color, in);
    QFETCH(int, grey);
    QCOMPARE(PR::Color2Gray(in), RGB(grey, grey, grey));
}

// Grayscale returns nil for nil rather than throwing, and otherwise changes the picture in place
// and returns it.
void TestPictureRoutines::grayscaleWorksInPlace()
{
    QVERIFY(!PR::Grayscale(nullptr));
    for (const int depth : {32, 16}) {
        PicturePtr p = NewPicture(3, 2, depth);
        p->surface().SetPixel(0, 0, RGB(255, 0, 0));
        p->surface().SetPixel(2, 1, RGB(10, 200, 60));
        p->surface().SetPixel(1, 1, RGB(255, 255, 254));
        // Read back after SetPixel, so at 16 bits this is the colour as the surface stores it, not
        // as it was written.
        const Color before = p->surface().Pixel(2, 1);
        QCOMPARE(PR::Grayscale(p), p);
        if (depth == 32) {
            QCOMPARE(p->surface().Pixel(0, 0), RGB(85, 85, 85));
            // (10 + 200 + 60) / 3 = 90.
            QCOMPARE(p->surface().Pixel(2, 1), RGB(90, 90, 90));
            QCOMPARE(p->surface().Pixel(1, 1), RGB(254, 254, 254)); // 254.67 truncated
        } else {
            // 5-6-5 cannot hold every grey exactly; the channels stay within a step.
            const Color grey = PR::Color2Gray(before);
            const Color got = p->surface().Pixel(2, 1);
            // The limits of 8 and 4 are one step of a 5-bit and of a 6-bit channel.
            QVERIFY(std::abs(redOf(got) - redOf(grey)) < 8 && std::abs(greenOf(got) - greenOf(grey)) < 4);
        }
        // The untouched white pixel stays white at either depth.
        QCOMPARE(p->surface().Pixel(1, 0), Color(0xFFFFFF));
    }
}

// placed is where a source fitted into 50x50 must land: scaled down by one factor to fit, never
// enlarged, and centred.
void TestPictureRoutines::scaleFitsWithoutEnlarging_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QRect>("placed");
    // Scale 0.5 gives 50x20; the spare 30 rows split evenly, so y = 15.
    QTest::newRow("100x40 shrinks to 50x20") << QSize(100, 40) << QRect(0, 15, 50, 20);
    // Too small to shrink and not enlarged, so the 20x10 is only centred: x = 15, y = 20.
    QTest::newRow("20x10 is not enlarged") << QSize(20, 10) << QRect(15, 20, 20, 10);
    QTest::newRow("40x100 shrinks to 20x50") << QSize(40, 100) << QRect(15, 0, 20, 50);
    // 50x25 leaves 25 spare rows; 12.5 is truncated to a top margin of 12.
    QTest::newRow("200x100 shrinks to 50x25") << QSize(200, 100) << QRect(0, 12, 50, 25);
}

void TestPictureRoutines::scaleFitsWithoutEnlarging()
{
    QFETCH(QSize, source);
    QFETCH(QRect, placed);
    const PR::FitBox box = PR::fitBox(source.width(), source.height(), 50, 50);
    QCOMPARE(QRect(box.x, box.y, box.width, box.height), placed);

    PicturePtr black = withBlock(source.width(), source.height(), QRect(QPoint(0, 0), source), 0, 16);
    // Scale returns a 32-bit picture of the full target size even when the source is 16-bit.
    PicturePtr fitted = PR::Scale(black, 50, 50, true);
    QCOMPARE(fitted->Depth(), 32);
    QCOMPARE(fitted->Width(), 50);
    QCOMPARE(fitted->Height(), 50);
    QCOMPARE(inkBounds(fitted), placed);
    // Counts the pixels that are exactly black; matching the placed area shows the fitted block
    // has no grey edge and the margins hold no ink.
    int ink = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ink += fitted->surface().Pixel(x, y) == 0 ? 1 : 0;
    QCOMPARE(ink, placed.width() * placed.height()); // margins stay white
}

void TestPictureRoutines::squishFillsExactly()
{
    // The left half of an 8x3 picture is black, the right half white.
    PicturePtr source = withBlock(8, 3, QRect(0, 0, 4, 3));
    // squish stretches to exactly the size asked, with no regard to aspect.
    PicturePtr squished = PR::squish(source, 50, 21);
    QCOMPARE(squished->Width(), 50);
    QCOMPARE(squished->Height(), 21);
    QCOMPARE(squished->Depth(), 32);
    // Bottom-left comes from the black half and top-right from the white half.
    QCOMPARE(squished->surface().Pixel(0, 20), Color(0));
    QCOMPARE(squished->surface().Pixel(49, 0), Color(0xFFFFFF));
    // squish gives exactly what Scale gives when the aspect is not kept.
    GN_COMPARE_PICTURES(PR::Scale(source, 50, 21, false), squished);
    // Larger than the source, then smaller, both exactly the size asked.
    PicturePtr shrunk = PR::squish(squished, 3, 2);
    QCOMPARE(QSize(shrunk->Width(), shrunk->Height()), QSize(3, 2));
}

void TestPictureRoutines::scaleDrawsAsTheFrameworkDoes_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("keepAspect");
    QTest::newRow("32-bit, fill") << 32 << false;
    QTest::newRow("16-bit, fill") << 16 << false;
    QTest::newRow("32-bit, fit") << 32 << true;
    QTest::newRow("16-bit, fit") << 16 << true;
}

// The same comparison runs for 16- and 32-bit sources, stretched or fitted.
void TestPictureRoutines::scaleDrawsAsTheFrameworkDoes()
{
    // Scale draws through its own path; it must give what drawing the picture
    // at 32 bits with the framework's Graphics gives, grey edges included.
    QFETCH(int, depth);
    QFETCH(bool, keepAspect);
    PicturePtr source = NewPicture(37, 23, depth);
    // A gradient with a different pattern in each channel, so any misplaced or mixed pixel changes
    // the comparison.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            source->surface().SetPixel(x, y, RGB(x * 7, y * 11, (x * y) % 256));
    // The reference is drawn from a 32-bit copy, as the comment above asks.
    const PicturePtr wide = PR::SetDepth(source, 32);
    // Targets that enlarge, shrink with a change of shape, keep the size, and shrink to a few
    // pixels.
    for (const QSize target : {QSize(60, 30), QSize(20, 40), QSize(37, 23), QSize(7, 3)}) {
        PicturePtr expected = NewPicture(target.width(), target.height(), 32);
        if (keepAspect) {
            const PR::FitBox box = PR::fitBox(37, 23, target.width(), target.height());
            // In fit mode the reference is drawn only into the box fitBox gives; the rest stays
            // white.
            expected->graphics().DrawPicture(wide, box.x, box.y, box.width, box.height, 0, 0, 37, 23);
        } else {
            expected->graphics().DrawPicture(wide, 0, 0, target.width(), target.height(), 0, 0, 37, 23);
        }
        GN_COMPARE_PICTURES(PR::Scale(source, target.width(), target.height(), keepAspect), expected);
    }
}

// Each of these throws NilObjectException; for Scale a zero target width throws the same as a nil
// picture.
void TestPictureRoutines::scaleAndSetDepthRefuseNothing()
{
    PicturePtr p = NewPicture(4, 4, 32);
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::Scale(nullptr, 10, 10, true));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::squish(nullptr, 10, 10));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::Scale(p, 0, 10, false));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::SetDepth(nullptr, 32));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PR::hasPixels(nullptr));
}

// A 9x5 picture with a 3x3 black block and one odd colour in its corner.
void TestPictureRoutines::setDepthConverts()
{
    PicturePtr source = withBlock(9, 5, QRect(2, 1, 3, 3));
    source->surface().SetPixel(0, 0, RGB(12, 34, 56));
    // SetDepth returns a new picture of the asked depth and size, holding the same black block.
    PicturePtr narrow = PR::SetDepth(source, 16);
    QCOMPARE(narrow->Depth(), 16);
    QCOMPARE(QSize(narrow->Width(), narrow->Height()), QSize(9, 5));
    QCOMPARE(narrow->surface().Pixel(3, 2), Color(0));
    PicturePtr wide = PR::SetDepth(narrow, 32);
    QCOMPARE(wide->Depth(), 32);
    // Widening a 16-bit picture back to 32 bits changes no pixel as the comparison sees it.
    GN_COMPARE_PICTURES(wide, narrow);
    QCOMPARE(source->surface().Pixel(0, 0), RGB(12, 34, 56)); // argument untouched
}

// MessageRecorder collects the texts of the messages shown while it exists.
void TestPictureRoutines::copyPicCopiesOrSaysSo()
{
    MessageRecorder messages;
    PicturePtr source = withBlock(6, 6, QRect(1, 1, 2, 2), 0, 16);
    // copyPic gives a new 32-bit picture, never the source itself, and shows no message when it
    // succeeds.
    PicturePtr copy = PR::copyPic(source);
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->Depth(), 32);
    GN_COMPARE_PICTURES(copy, source);
    QVERIFY(messages.texts.isEmpty());

    // A nil source gives nil and shows one message, "copyPic".
    QVERIFY(!PR::copyPic(nullptr));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("copyPic")});
}

// RenderText makes a picture of twice the given width and height, times the scale: 30x40 gives
// 60x80 at scale 1 and 120x160 at scale 2.
void TestPictureRoutines::renderTextSizesAndBaseline()
{
    PicturePtr single = PR::RenderText(30, 40, kSans, QStringLiteral("H"), true, 128, 1.0f);
    PicturePtr twice = PR::RenderText(30, 40, kSans, QStringLiteral("H"), true, 128, 2.0f);
    QVERIFY(single && twice);
    QCOMPARE(single->Depth(), 32);
    QCOMPARE(QSize(single->Width(), single->Height()), QSize(60, 80));
    QCOMPARE(QSize(twice->Width(), twice->Height()), QSize(120, 160));
    const QRect inkSingle = inkBounds(single);
    const QRect inkTwice = inkBounds(twice);
    // "H" sits on the baseline at y = 60 at either scale and starts near x = 0.
    QCOMPARE(inkSingle.bottom(), 59);
    QCOMPARE(inkTwice.bottom(), 59);
    QVERIFY2(inkSingle.left() <= 6 && inkTwice.left() <= 12, qPrintable(QString::number(inkTwice.left())));
    // 55.56 points: the cap height of Liberation Sans is 0.688 em. At scale 2
    // the top is cut off by the picture's edge, so compare widths there.
    QVERIFY2(std::abs(inkSingle.height() - 55.56 * 0.688) <= 1.5, qPrintable(QString::number(inkSingle.height())));
    QVERIFY2(std::abs(inkTwice.width() - 2.0 * inkSingle.width()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(inkTwice.width()).arg(inkSingle.width())));
}

// Glyph size in points follows h alone, not the width argument.
void TestPictureRoutines::renderTextInkSize_data()
{
    // The ink of "H" thresholded at 128, drawn at h / 0.72 points (55.56 at
    // h = 40, 83.33 at h = 60); a row or two less ink means a smaller size.
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("ink");
    // 55.56 * 0.688 is about 38.2, matching the 38 rows of ink.
    QTest::newRow("Liberation Sans at 40") << kSans << 40 << QSize(31, 38);
    QTest::newRow("Liberation Sans at 60") << kSans << 60 << QSize(46, 57);
    QTest::newRow("Nimbus Roman at 60") << QStringLiteral("Nimbus Roman") << 60 << QSize(57, 55);
}

void TestPictureRoutines::renderTextInkSize()
{
    QFETCH(QString, font);
    QFETCH(int, h);
    QFETCH(QSize, ink);
    const PicturePtr p = PR::RenderText(30, h, font, QStringLiteral("H"), true, 128, 1.0f);
    QVERIFY(p);
    const QRect bounds = inkBounds(p);
    QCOMPARE(bounds.size(), ink);
    // 3 * h / 2 is the baseline: 60 for h = 40 and 90 for h = 60, so the last ink row is one above
    // it.
    QCOMPARE(bounds.bottom(), 3 * h / 2 - 1); // on the baseline
}

void TestPictureRoutines::renderTextThresholdLeavesPureChannels()
{
    // Thresholded at 127: every channel of every pixel must end as 0 or 255, and some pixel must
    // be black ink.
    PicturePtr p = PR::RenderText(30, 40, kSans, QStringLiteral("a&Q"), true, 127, 1.0f);
    QVERIFY(p);
    bool sawInk = false;
    for (int y = 0; y < p->Height(); ++y) {
        for (int x = 0; x < p->Width(); ++x) {
            const Color c = p->surface().Pixel(x, y);
            for (const int channel : {redOf(c), greenOf(c), blueOf(c)})
                QVERIFY(channel == 0 || channel == 255);
            sawInk = sawInk || c == 0;
        }
    }
    QVERIFY(sawInk);
    // Without the threshold the glyph edges are shaded.
    PicturePtr shaded = PR::RenderText(30, 40, kSans, QStringLiteral("a&Q"), false, 0, 1.0f);
    bool sawGrey = false;
    // The search stops at the first pixel that is neither black nor white.
    for (int y = 0; y < shaded->Height() && !sawGrey; ++y)
        for (int x = 0; x < shaded->Width() && !sawGrey; ++x)
            sawGrey = shaded->surface().Pixel(x, y) != 0 && shaded->surface().Pixel(x, y) != 0xFFFFFF;
    QVERIFY(sawGrey);
}

// Each failing call returns nil and shows its own "RenderText Error" message.
void TestPictureRoutines::renderTextFailureSaysSo()
{
    MessageRecorder messages;
    // A width of 0 fails.
    QVERIFY(!PR::RenderText(0, 40, kSans, QStringLiteral("a"), true, 127, 1.0f));
    // So does a very large picture, 200000x200000 after the doubling.
    QVERIFY(!PR::RenderText(100000, 100000, kSans, QStringLiteral("a"), true, 127, 1.0f));
    QCOMPARE(messages.texts, QStringList(2, QStringLiteral("RenderText Error")));
}

void TestPictureRoutines::setPicTypesNamesTheSet()
{
    // Cleared first so the comparison shows the value setPicTypes writes rather than one left from
    // earlier.
    AppGlobals::gPicTypes.clear();
    PR::setPicTypes();
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
}

QTEST_MAIN(TestPictureRoutines)
#include "tst_pictureroutines.moc"
