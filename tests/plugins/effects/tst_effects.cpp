// The image effects: copies at a depth, the contrast curve, the blur.
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"
#include "framework/core/RuntimeException.h"
#include "plugins/effects/ContrastEffect.h"
#include "plugins/effects/ConvolutionEffect.h"
#include "plugins/effects/EnsurePictureBits.h"
#include "plugins/effects/PixelRows.h"
#include "support/PictureCompare.h"

using namespace glyphnote;

namespace {

// Builds a picture of the given size and depth and fills it with one colour. The depth defaults to
// 32 bits, so most tests start from full 8-bit channels.
PicturePtr filled(int width, int height, Color c, int depth = 32)
{
    PicturePtr p = NewPicture(width, height, depth);
    p->graphics().ForeColor = c;
    p->graphics().FillRect(0, 0, width, height);
    return p;
}

} // namespace

class TestEffects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRead16BitAsPixelDoes();
    void copyKeepsSizePixelsAndSource_data();
    void copyKeepsSizePixelsAndSource();
    void copyOfNothingThrows();
    void contrastCurve_data();
    void contrastCurve();
    void contrastAppliesPerChannelAndKeepsSize();
    void contrastMaskLimitsTheChange();
    void contrastOfNothingIsNil();
    void blurWeighsNeighboursBinomially();
    void blurClampsAtEdges();
    void blurReads16BitPictures();
    void blurMaskLimitsTheChange();
    void blurOfNothingThrows();
};

void TestEffects::rowsRead16BitAsPixelDoes()
{
    // Every 5-6-5 value must widen exactly as the picture's own pixel access
    // reads it, or the score and the clarifier would see other colours.
    QImage image(256, 256, QImage::Format_RGB16);
    // y * 256 + x runs through each of the 65536 16-bit values exactly once, one per pixel, so
    // every 5-6-5 code gets widened and checked.
    for (int y = 0; y < 256; ++y) {
        auto *line = reinterpret_cast<std::uint16_t *>(image.scanLine(y));
        for (int x = 0; x < 256; ++x)
            line[x] = std::uint16_t(y * 256 + x);
    }
    // The buffer has one 32-bit slot per pixel of a row. The rows are read through the pointer
    // readRow returns, not through the buffer, so either one may hold the widened row.
    std::vector<std::uint32_t> buffer(256);
    for (int y = 0; y < 256; ++y) {
        const std::uint32_t *row = pixelrows::readRow(image, y, buffer.data());
        for (int x = 0; x < 256; ++x) {
            // QImage::pixel includes an opaque alpha byte, so it is masked off and only the 24
            // colour bits are compared.
            if (row[x] != (image.pixel(x, y) & 0xFFFFFF))
                QFAIL(qPrintable(QStringLiteral("value %1").arg(y * 256 + x, 4, 16)));
        }
    }
    // And narrowing agrees with Qt's conversion.
    QImage wide(1, 1, QImage::Format_RGB32);
    // Black, white and two colours whose low bits 5-6-5 drops are enough to show that narrowing
    // rounds the way Qt's conversion does.
    for (const Color c : {Color(0), Color(0xFFFFFF), RGB(200, 100, 7), RGB(8, 4, 250)}) {
        // Alpha is set opaque, so Qt converts the same colour that narrow16 receives.
        wide.setPixel(0, 0, 0xFF000000u | c);
        const QImage narrow = wide.convertToFormat(QImage::Format_RGB16);
        QCOMPARE(pixelrows::narrow16(c), *reinterpret_cast<const std::uint16_t *>(narrow.constScanLine(0)));
    }
}

void TestEffects::copyKeepsSizePixelsAndSource_data()
{
    QTest::addColumn<int>("sourceDepth");
    QTest::addColumn<int>("depth");
    QTest::addColumn<Color>("colour");
    QTest::addColumn<Color>("expected");
    QTest::newRow("32 to 32 keeps any colour") << 32 << 32 << RGB(1, 2, 3) << RGB(1, 2, 3);
    QTest::newRow("32 to 16 keeps black") << 32 << 16 << Color(0) << Color(0);
    // Narrowing keeps 5, 6 and 5 bits, and widening repeats the top bits into the bottom. Red 201
    // keeps 25, which widens to 25<<3 | 25>>2 = 206. Green 102 keeps 25, giving 25<<2 | 25>>4 =
    // 101. Blue 7 keeps 0.
    QTest::newRow("32 to 16 drops low bits") << 32 << 16 << RGB(201, 102, 7) << RGB(206, 101, 0);
    QTest::newRow("16 to 32 keeps black") << 16 << 32 << Color(0) << Color(0);
    // Black and white survive 5-6-5 exactly, because all-zero and all-one fields widen back to 0
    // and 255.
    QTest::newRow("16 to 32 keeps white") << 16 << 32 << Color(0xFFFFFF) << Color(0xFFFFFF);
}

void TestEffects::copyKeepsSizePixelsAndSource()
{
    QFETCH(int, sourceDepth);
    QFETCH(int, depth);
    QFETCH(Color, colour);
    QFETCH(Color, expected);
    PicturePtr source = NewPicture(7, 4, sourceDepth);
    source->surface().SetPixel(3, 2, colour);
    // The source's own reading is kept, because at 16 bits the stored colour can already differ
    // from the one written.
    const Color sourceColour = source->surface().Pixel(3, 2);

    PicturePtr copy = EnsurePictureBits(source, depth);
    // The copy must be a new picture even when the depth already matches, so the writes below
    // cannot reach the source.
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->Depth(), depth);
    QCOMPARE(copy->Width(), 7);
    QCOMPARE(copy->Height(), 4);
    QCOMPARE(copy->surface().Pixel(3, 2), expected);
    // Pixels never written in a new picture read as white, and the copy must carry them over as
    // well.
    QCOMPARE(copy->surface().Pixel(0, 0), Color(0xFFFFFF));

    // Writing to the copy leaves the source as it was.
    copy->surface().SetPixel(3, 2, RGB(9, 9, 9));
    copy->graphics().ForeColor = 0;
    copy->graphics().FillRect(0, 0, 2, 2);
    QCOMPARE(source->surface().Pixel(3, 2), sourceColour);
    QCOMPARE(source->surface().Pixel(0, 0), Color(0xFFFFFF));
}

void TestEffects::copyOfNothingThrows()
{
    QVERIFY_THROWS_EXCEPTION(NilObjectException, EnsurePictureBits(nullptr, 32));
}

void TestEffects::contrastCurve_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("100: black stays") << 100.0 << 0 << 0;
    // At 100 the curve thresholds at the midpoint 127.5: 127 lies below it and goes to 0, while
    // 128 lies above it and goes to 255.
    QTest::newRow("100: 127 goes black") << 100.0 << 127 << 0;
    QTest::newRow("100: 128 goes white") << 100.0 << 128 << 255;
    QTest::newRow("100: white stays") << 100.0 << 255 << 255;
    QTest::newRow("beyond 100 is 100") << 250.0 << 127 << 0;
    QTest::newRow("0 is identity, low") << 0.0 << 37 << 37;
    QTest::newRow("0 is identity, high") << 0.0 << 200 << 200;
    QTest::newRow("50 triples the distance") << 50.0 << 138 << 159; // 127.5 + 10.5 * 3
    // At 50 the distance from 127.5 is tripled. Input 20 gives 127.5 - 107.5 * 3, far below zero,
    // which clamps to 0.
    QTest::newRow("50 clamps") << 50.0 << 20 << 0;
    // At -100 every input collapses to the midpoint 127.5, which shows here as 128.
    QTest::newRow("-100 is mid-grey") << -100.0 << 3 << 128;
}

void TestEffects::contrastCurve()
{
    QFETCH(double, value);
    QFETCH(int, in);
    QFETCH(int, out);
    // channelMap returns a lookup table indexed by a channel value from 0 to 255.
    QCOMPARE(int(ContrastEffect::channelMap(value)[in]), out);
}

void TestEffects::contrastAppliesPerChannelAndKeepsSize()
{
    // The source is 16-bit, so colours are stored as 5-6-5. RGB(10, 200, 127) reads back as RGB(8,
    // 203, 123), and contrast 100 maps these to 0, 255 and 0.
    PicturePtr source = NewPicture(3, 2, 16);
    source->surface().SetPixel(0, 0, RGB(10, 200, 127));
    source->surface().SetPixel(1, 1, RGB(127, 127, 127));
    PicturePtr result = ContrastEffect().Apply(source, 100, nullptr);
    QVERIFY(result);
    // The result is 32-bit even though the source was 16-bit.
    QCOMPARE(result->Depth(), 32);
    QCOMPARE(result->Width(), 3);
    QCOMPARE(result->Height(), 2);
    QCOMPARE(result->surface().Pixel(0, 0), RGB(0, 255, 0));
    QCOMPARE(result->surface().Pixel(1, 1), Color(0)); // dark grey becomes ink
    QCOMPARE(result->surface().Pixel(2, 0), Color(0xFFFFFF));
    QCOMPARE(source->surface().Pixel(1, 1), RGB(123, 125, 123)); // source untouched (5-6-5 grey)
}

void TestEffects::contrastMaskLimitsTheChange()
{
    PicturePtr source = filled(3, 1, RGB(100, 100, 100));
    // Black in the mask marks where the effect may act. Pixel 2 lies beyond the mask's width, so
    // like the white pixel 0 it must keep its colour.
    PicturePtr mask = test::pictureFromRows({QStringLiteral(".#")}); // narrower than source
    PicturePtr result = ContrastEffect().Apply(source, 100, mask);
    QCOMPARE(result->surface().Pixel(0, 0), RGB(100, 100, 100));
    // Grey 100 is below the midpoint, so full contrast turns it black where the mask allows.
    QCOMPARE(result->surface().Pixel(1, 0), Color(0));
    QCOMPARE(result->surface().Pixel(2, 0), RGB(100, 100, 100));
}

void TestEffects::contrastOfNothingIsNil()
{
    // A null source gives a null result here, unlike the copy and the blur, which both throw.
    QVERIFY(!ContrastEffect().Apply(nullptr, 100, nullptr));
}

void TestEffects::blurWeighsNeighboursBinomially()
{
    // One black pixel in white: the kernel's weights show as 255 * (16 - w) / 16.
    PicturePtr source = test::pictureFromRows({QStringLiteral("....."), QStringLiteral("....."),
                                               QStringLiteral("..#.."), QStringLiteral("....."),
                                               QStringLiteral(".....")});
    // The kernel is 1 2 1 / 2 4 2 / 1 2 1, with weights summing to 16. A pixel's output is 255
    // times the white weight in its window, divided by 16.
    PicturePtr blurred = ConvolutionEffect().Blur(source, nullptr);
    QCOMPARE(blurred->Depth(), 32);
    const auto grey = [](int v) { return RGB(v, v, v); };
    QCOMPARE(blurred->surface().Pixel(2, 2), grey(191)); // weight 4: 3060 / 16 = 191.25
    QCOMPARE(blurred->surface().Pixel(1, 2), grey(223)); // weight 2: 3570 / 16 = 223.1
    QCOMPARE(blurred->surface().Pixel(1, 1), grey(239)); // weight 1: 3825 / 16 = 239.06
    QCOMPARE(blurred->surface().Pixel(0, 0), grey(255));
    QCOMPARE(source->surface().Pixel(2, 2), Color(0));

    // Channels are blurred apart; a colour with a half-way sum rounds up.
    PicturePtr colour = filled(3, 3, RGB(255, 0, 0));
    // The centre differs in every channel from its eight red neighbours, so each channel's
    // weighted sum is computed on its own.
    colour->surface().SetPixel(1, 1, RGB(0, 255, 1));
    const Color centre = ConvolutionEffect().Blur(colour, nullptr)->surface().Pixel(1, 1);
    QCOMPARE(centre, RGB(191, 64, 0)); // red 3060/16, green 1020/16 = 63.75, blue 4/16 = 0.25
}

void TestEffects::blurClampsAtEdges()
{
    // A uniform picture stays uniform, and a black edge column stays black:
    // beyond the edge counts as the edge pixel, not as white or black.
    PicturePtr grey = filled(4, 3, RGB(90, 90, 90));
    // With edge clamping, every 3x3 window of a uniform picture holds only that one colour, so the
    // output must equal the input.
    GN_COMPARE_PICTURES(ConvolutionEffect().Blur(grey, nullptr), grey);

    PicturePtr edge = test::pictureFromRows({QStringLiteral("#..."), QStringLiteral("#..."), QStringLiteral("#...")});
    PicturePtr blurred = ConvolutionEffect().Blur(edge, nullptr);
    QCOMPARE(blurred->surface().Pixel(0, 0), RGB(64, 64, 64)); // 255 * 4 / 16 = 63.75
    // Pixel (1, 2) sees black only in its left column, which has weight 1 + 2 + 1 = 4. So 255 * 12
    // / 16 = 191.25, which becomes 191. The clamped rows below the bottom repeat the last row and
    // change nothing.
    QCOMPARE(blurred->surface().Pixel(1, 2), RGB(191, 191, 191));

    // A 1x1 picture clamps all eight neighbours to itself, so its colour must come back unchanged.
    PicturePtr single = filled(1, 1, RGB(5, 6, 7));
    QCOMPARE(ConvolutionEffect().Blur(single, nullptr)->surface().Pixel(0, 0), RGB(5, 6, 7));
}

void TestEffects::blurReads16BitPictures()
{
    PicturePtr wide = test::pictureFromRows({QStringLiteral("..#"), QStringLiteral(".##"), QStringLiteral("...")});
    // This is the same drawing at 16 bits. Black and white survive 5-6-5 exactly, so both blurs
    // must match pixel for pixel.
    PicturePtr narrow = test::pictureFromRows({QStringLiteral("..#"), QStringLiteral(".##"), QStringLiteral("...")}, 16);
    PicturePtr blurred = ConvolutionEffect().Blur(narrow, nullptr);
    QCOMPARE(blurred->Depth(), 32);
    GN_COMPARE_PICTURES(blurred, ConvolutionEffect().Blur(wide, nullptr));
    // Fit to be blurred again.
    QVERIFY(ConvolutionEffect().Blur(blurred, nullptr));
}

void TestEffects::blurMaskLimitsTheChange()
{
    PicturePtr source = test::pictureFromRows({QStringLiteral("#.."), QStringLiteral("#..")});
    PicturePtr mask = test::pictureFromRows({QStringLiteral(".#."), QStringLiteral("...")});
    PicturePtr result = ConvolutionEffect().Blur(source, mask);
    // Only (1, 0) is black in the mask, so that pixel must get exactly the unmasked blur result,
    // while the others keep their source colour.
    QCOMPARE(result->surface().Pixel(1, 0), ConvolutionEffect().Blur(source, nullptr)->surface().Pixel(1, 0));
    QVERIFY(result->surface().Pixel(1, 0) != Color(0xFFFFFF));
    // The black edge pixel lies outside the mask and stays black, although the blur alone would
    // lighten it to 64.
    QCOMPARE(result->surface().Pixel(0, 0), Color(0));
    QCOMPARE(result->surface().Pixel(1, 1), Color(0xFFFFFF));
}

void TestEffects::blurOfNothingThrows()
{
    QVERIFY_THROWS_EXCEPTION(NilObjectException, ConvolutionEffect().Blur(nullptr, nullptr));
}

QTEST_MAIN(TestEffects)
#include "tst_effects.moc"
