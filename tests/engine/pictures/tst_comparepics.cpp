// The match score: counts, the contrast step, sizes that differ.
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"
#include "plugins/effects/ContrastEffect.h"
#include "plugins/effects/EnsurePictureBits.h"
#include "support/PictureCompare.h"

using namespace glyphnote;
using glyphnote::PictureRoutines::comparePics;

namespace {

// White, with the first `black` positions (row by row) black.
PicturePtr whiteWithBlack(int width, int height, int black, int depth = 32)
{
    PicturePtr p = NewPicture(width, height, depth);
    // Positions go row by row, with pixel i at (i % width, i / width). With width 10 and 25 black,
    // rows 0 and 1 fill and row 2 gets five.
    for (int i = 0; i < black; ++i)
        p->surface().SetPixel(i % width, i / width, 0);
    return p;
}

// Fills every pixel either with black or white at even odds or with any colour from 0 to 0xFFFFFF.
// The caller's seeded generator makes each picture repeatable.
PicturePtr randomPicture(QRandomGenerator &random, int width, int height, int depth, bool blackAndWhite)
{
    PicturePtr p = NewPicture(width, height, depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = blackAndWhite ? (random.bounded(2) ? Color(0) : Color(0xFFFFFF))
                                          : Color(random.bounded(0x1000000));
            p->surface().SetPixel(x, y, c);
        }
    }
    return p;
}

// The score taken literally: four pictures, then a count over a's area.
float referenceScore(const PicturePtr &a, const PicturePtr &b)
{
    // Makes 32-bit copies of both pictures and runs the contrast effect at 100 on each. It then
    // walks a's area, adding 1 where both contrast pictures hold the same pixel and subtracting 1
    // where they differ or b has no pixel there.
    ContrastEffect effect;
    PicturePtr ca = effect.Apply(EnsurePictureBits(a, 32), 100, nullptr);
    PicturePtr cb = effect.Apply(EnsurePictureBits(b, 32), 100, nullptr);
    long long sum = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const bool inside = x < cb->Width() && y < cb->Height();
            sum += inside && ca->surface().Pixel(x, y) == cb->surface().Pixel(x, y) ? 1 : -1;
        }
    }
    // A negative sum is held at 0 before dividing by a's area. With 25 of 100 differing, the score
    // is (75 - 25) / 100 = 0.5.
    return float(double(std::max(0LL, sum)) / (double(a->Width()) * a->Height()));
}

} // namespace

class TestComparePics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsEqualAgainstUnequal_data();
    void countsEqualAgainstUnequal();
    void nothingScoresZero();
    void negativeScoresZero();
    void contrastDecidesEquality_data();
    void contrastDecidesEquality();
    void onlyTheAreaOfAcounts();
    void matchesTheLiteralPipeline();
};

// The score is (equal - unequal) / area. 10 differing gives (90 - 10) / 100 = 0.8, 50 gives 0, and
// 60 gives -20, which is held at 0.
void TestComparePics::countsEqualAgainstUnequal_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("differing");
    QTest::addColumn<float>("expected");
    QTest::newRow("identical") << QSize(10, 10) << 0 << 1.0f;
    QTest::newRow("25 of 100 differ") << QSize(10, 10) << 25 << 0.5f;
    QTest::newRow("10 of 100 differ") << QSize(10, 10) << 10 << 0.8f;
    QTest::newRow("50 of 100 differ") << QSize(10, 10) << 50 << 0.0f;
    QTest::newRow("60 of 100 differ: held at 0") << QSize(10, 10) << 60 << 0.0f;
    QTest::newRow("1x1 equal") << QSize(1, 1) << 0 << 1.0f;
    QTest::newRow("1x1 unequal") << QSize(1, 1) << 1 << 0.0f;
}

void TestComparePics::countsEqualAgainstUnequal()
{
    QFETCH(QSize, size);
    QFETCH(int, differing);
    QFETCH(float, expected);
    PicturePtr a = whiteWithBlack(size.width(), size.height(), 0);
    PicturePtr b = whiteWithBlack(size.width(), size.height(), differing);
    QCOMPARE(comparePics(a, b), expected);
    // The same pixels at 16 bits score the same.
    QCOMPARE(comparePics(whiteWithBlack(size.width(), size.height(), 0, 16), b), expected);
}

// A missing picture on either side scores 0.
void TestComparePics::nothingScoresZero()
{
    PicturePtr p = whiteWithBlack(3, 3, 2);
    QCOMPARE(comparePics(nullptr, p), 0.0f);
    QCOMPARE(comparePics(p, nullptr), 0.0f);
    QCOMPARE(comparePics(nullptr, nullptr), 0.0f);
}

// Inverting every channel turns each black pixel white and each white one black. Every position
// then differs, and the sum, -391 for 23 by 17, is held at 0. a against itself scores 1.
void TestComparePics::negativeScoresZero()
{
    QRandomGenerator random(7);
    PicturePtr a = randomPicture(random, 23, 17, 32, true);
    PicturePtr negative = EnsurePictureBits(a, 32);
    std::array<std::uint8_t, 256> invert{};
    for (int i = 0; i < 256; ++i)
        invert[i] = std::uint8_t(255 - i);
    negative->surface().Transform(invert);
    QCOMPARE(comparePics(a, a), 1.0f);
    QCOMPARE(comparePics(a, negative), 0.0f);
}

// The contrast step sends each channel to one side of a split between 127 and 128. Grey 100
// matches black, grey 128 matches white, and 127 against 128 land on opposite sides.
void TestComparePics::contrastDecidesEquality_data()
{
    QTest::addColumn<Color>("a");
    QTest::addColumn<Color>("b");
    QTest::addColumn<float>("expected");
    QTest::newRow("dark grey meets black") << RGB(100, 100, 100) << Color(0) << 1.0f;
    QTest::newRow("light grey meets white") << RGB(128, 128, 128) << Color(0xFFFFFF) << 1.0f;
    QTest::newRow("127 and 128 part") << RGB(127, 127, 127) << RGB(128, 128, 128) << 0.0f;
    // Channels go separately: (200, 50, 128) ends up like (255, 0, 255). A green of 200 lands on
    // the other side from 50, so the next row no longer matches.
    QTest::newRow("colours compare per channel") << RGB(200, 50, 128) << RGB(255, 0, 255) << 1.0f;
    QTest::newRow("one channel apart") << RGB(200, 50, 128) << RGB(255, 200, 255) << 0.0f;
}

void TestComparePics::contrastDecidesEquality()
{
    QFETCH(Color, a);
    QFETCH(Color, b);
    QFETCH(float, expected);
    PicturePtr pa = NewPicture(1, 1, 32);
    PicturePtr pb = NewPicture(1, 1, 32);
    pa->surface().SetPixel(0, 0, a);
    pb->surface().SetPixel(0, 0, b);
    QCOMPARE(comparePics(pa, pb), expected);
}

void TestComparePics::onlyTheAreaOfAcounts()
{
    PicturePtr a = whiteWithBlack(10, 10, 0);
    // b larger: whatever lies beyond a's area has no effect.
    PicturePtr larger = NewPicture(20, 15, 32);
    // Only a's area is walked. The black filled into columns 10 and beyond and rows 10 and beyond
    // lies outside it, so the score is 1.
    larger->graphics().ForeColor = 0;
    larger->graphics().FillRect(10, 0, 10, 15);
    larger->graphics().FillRect(0, 10, 20, 5);
    QCOMPARE(comparePics(a, larger), 1.0f);

    // b smaller: a's positions beyond b count as unequal (20 of 100 here).
    PicturePtr narrower = whiteWithBlack(8, 10, 0);
    // Being 8 columns wide leaves 20 of a's 100 positions outside b, giving (80 - 20) / 100 = 0.6.
    // Being 9 rows high leaves 10 outside, giving (90 - 10) / 100 = 0.8.
    QCOMPARE(comparePics(a, narrower), 0.6f);
    QCOMPARE(comparePics(a, whiteWithBlack(10, 9, 0)), 0.8f);
    // Not symmetric: the smaller picture as a covers only its own area.
    QCOMPARE(comparePics(narrower, a), 1.0f);
}

void TestComparePics::matchesTheLiteralPipeline()
{
    // Mixed depths, sizes and colours: the score must equal the one made
    // through the copies and contrast pictures themselves.
    QRandomGenerator random(2024);
    // The 24 seeded rounds give a 16 bits every third round and b every fourth. Sizes run from 1
    // to 30 each way, and rounds alternate between black and white and full colour.
    for (int round = 0; round < 24; ++round) {
        const bool blackAndWhite = round % 2 == 0;
        const int depthA = round % 3 == 0 ? 16 : 32;
        const int depthB = round % 4 == 0 ? 16 : 32;
        const int wa = 1 + int(random.bounded(30));
        const int ha = 1 + int(random.bounded(30));
        const int wb = 1 + int(random.bounded(30));
        const int hb = 1 + int(random.bounded(30));
        PicturePtr a = randomPicture(random, wa, ha, depthA, blackAndWhite);
        PicturePtr b = randomPicture(random, wb, hb, depthB, blackAndWhite);
        // Make part of b agree with a so that scores above 0 occur.
        for (int y = 0; y < std::min(ha, hb); ++y)
            for (int x = 0; x < std::min(wa, wb); ++x)
                if (random.bounded(4) != 0)
                    b->surface().SetPixel(x, y, a->surface().Pixel(x, y));
        const QString where = QStringLiteral("round %1: %2x%3@%4 against %5x%6@%7")
                                  .arg(round).arg(wa).arg(ha).arg(depthA).arg(wb).arg(hb).arg(depthB);
        // comparePics has to give exactly the reference's float, not a value within a tolerance.
        QVERIFY2(comparePics(a, b) == referenceScore(a, b), qPrintable(where));
    }
}

QTEST_MAIN(TestComparePics)
#include "tst_comparepics.moc"
