// The image clarifier: refusals, the clean-up loop and its stop rules, the
// automatic reduction. Scan-like fixtures use Liberation Sans (fonts-liberation).
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRect>
#include <QTest>

#include "app/settings/AppGlobals.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"
#include "support/InkBounds.h"
#include "support/PictureCompare.h"

using namespace glyphnote;
namespace PR = glyphnote::PictureRoutines;
using glyphnote::test::inkBounds;
using glyphnote::test::pictureFromRows;
using glyphnote::test::rowsOf;

namespace {

// A picture that a pass leaves as it is: a solid black block at the top left
// with two white columns to its right and two white rows below it, as a trim
// leaves it. Blur and threshold at 127 keep a solid block's edges and corners.
PicturePtr settledPicture(int width, int height, int depth = 16)
{
    PicturePtr p = NewPicture(width, height, depth);
    p->graphics().ForeColor = 0;
    p->graphics().FillRect(0, 0, width - 2, height - 2);
    return p;
}

} // namespace

class TestImageClarifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppGlobals::gAutoReduce = false; }
    void cleanupTestCase() { AppGlobals::gAutoReduce = false; }

    void sizeTest_data();
    void sizeTest();
    void nothingGivenIsErrorTwo();
    void settledPictureTakesOnePass();
    void cleanupPasses_data();
    void cleanupPasses();
    void specksAndRaggedEdgesAreCleaned();
    void passVerdict_data();
    void passVerdict();
    void reducedSizes_data();
    void reducedSizes();
    void reductionFollowsTheSetting_data();
    void reductionFollowsTheSetting();
    void failedCleanupLeavesTheFields();
};

void TestImageClarifier::sizeTest_data()
{
    // White pictures: one that passes the size test is cleaned down to a white
    // picture or, when trimming leaves nothing to make, to nil.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QSize>("resultSize"); // invalid for nil
    QTest::newRow("10x10 at 32: 9600, refused") << QSize(10, 10) << 32 << true << 1 << QSize();
    QTest::newRow("11x10 at 32: 10560, cleaned") << QSize(11, 10) << 32 << false << 0 << QSize(9, 8);
    QTest::newRow("1x200 at 32: only the product counts; trims to nil") << QSize(1, 200) << 32 << false << 7 << QSize();
    QTest::newRow("213 pixels at 16: refused") << QSize(3, 71) << 16 << true << 1 << QSize();
    QTest::newRow("214 pixels at 16: passes, trims to nil") << QSize(2, 107) << 16 << false << 7 << QSize();
    QTest::newRow("426 pixels at 8: refused") << QSize(6, 71) << 8 << true << 1 << QSize();
    QTest::newRow("427 pixels at 8: cleaned") << QSize(7, 61) << 8 << false << 0 << QSize(5, 59);
}

void TestImageClarifier::sizeTest()
{
    QFETCH(QSize, size);
    QFETCH(int, depth);
    QFETCH(bool, error);
    QFETCH(int, errorNumber);
    QFETCH(QSize, resultSize);
    ImageClarifier clarifier;
    clarifier.ErrorNumber = 7; // a nil clean-up leaves it as it was
    const PicturePtr result = clarifier.ClarifyImage(NewPicture(size.width(), size.height(), depth));
    QCOMPARE(clarifier.Error, error);
    QCOMPARE(clarifier.ErrorNumber, errorNumber);
    QCOMPARE(result ? QSize(result->Width(), result->Height()) : QSize(), resultSize);
    if (result)
        QVERIFY(!inkBounds(result).isValid());
}

void TestImageClarifier::nothingGivenIsErrorTwo()
{
    ImageClarifier clarifier;
    QVERIFY(!clarifier.ClarifyImage(nullptr));
    QVERIFY(clarifier.Error);
    QCOMPARE(clarifier.ErrorNumber, 2);
}

void TestImageClarifier::settledPictureTakesOnePass()
{
    PicturePtr settled = settledPicture(40, 30);
    ImageClarifier clarifier;
    clarifier.Error = true;
    PicturePtr result = clarifier.ClarifyImage(settled);
    QCOMPARE(clarifier.passCount(), 1);
    QVERIFY(result && result != settled);
    QCOMPARE(result->Depth(), 16);
    GN_COMPARE_PICTURES(result, settled);
    QVERIFY(!clarifier.Error);
    QCOMPARE(clarifier.ErrorNumber, 0);
}

void TestImageClarifier::cleanupPasses_data()
{
    // '#' is black, '+' mid-grey (127, 127, 127), anything else white. Pass k
    // blurs k times, thresholds at 127 and trims; the score compares the
    // previous picture with the trimmed one over the previous one's area.
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("passes");
    QTest::addColumn<QStringList>("cleaned");

    // The first pass drops the speck and fills the notch; the second changes
    // little, and the score falls by less than a third.
    QTest::newRow("block with a notch and a speck")
        << QStringList{"................",
                       "................",
                       "..#####.#####...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "..###########...",
                       "................",
                       "................",
                       "...............#"}
        << 2
        << QStringList{"###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "###########..",
                       "##########...",
                       ".............",
                       "............."};

    // Worn away: the first pass leaves no ink, and trimming nothing takes off
    // one column and row a pass until the score falls by less than a third.
    QTest::newRow("one-pixel stroke")
        << QStringList{"................",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "....#...........",
                       "................",
                       "................",
                       "................",
                       "................",
                       "................"}
        << 3 << QStringList(13, QStringLiteral("............."));

    // A grey of exactly 127 is not darker than mid-grey: the smudge goes, and
    // the block settles at the third pass.
    QTest::newRow("block and a mid-grey smudge")
        << QStringList{"................",
                       "................",
                       "..######........",
                       "..######........",
                       "..######........",
                       "..######........",
                       "..######........",
                       "..######........",
                       "................",
                       ".........++++++.",
                       ".........++++++.",
                       ".........++++++.",
                       ".........++++++.",
                       ".........++++++.",
                       ".........++++++.",
                       "................"}
        << 3
        << QStringList{"######..",
                       "######..",
                       "######..",
                       "######..",
                       "######..",
                       "#####...",
                       "........",
                       "........"};

    // Dense noise closes into one blob that the growing blur wears down from
    // its white margin; the score holds at 0.98 from the fifth pass to the
    // eighth, and a small fall at the ninth ends the loop.
    QTest::newRow("dense noise")
        << QStringList{"###..#######",
                       ".#.######.#.",
                       "####.####.##",
                       "#.##.##.###.",
                       "####.#.#...#",
                       "#####.####.#",
                       "####.####.#.",
                       "####..###.#.",
                       "..#######.##",
                       ".#...###.###",
                       "##.###..#.#.",
                       "######.#.###"}
        << 9
        << QStringList{"############..",
                       "############..",
                       "############..",
                       "############..",
                       "###########...",
                       "###########...",
                       "##########....",
                       "##########....",
                       "#########.....",
                       "########......",
                       "#######.......",
                       "####..........",
                       "..............",
                       ".............."};
}

void TestImageClarifier::cleanupPasses()
{
    QFETCH(QStringList, picture);
    QFETCH(int, passes);
    QFETCH(QStringList, cleaned);
    PicturePtr p = pictureFromRows(picture);
    for (int y = 0; y < picture.size(); ++y)
        for (int x = 0; x < picture[y].size(); ++x)
            if (picture[y][x] == QLatin1Char('+'))
                p->surface().SetPixel(x, y, RGB(127, 127, 127));
    ImageClarifier clarifier;
    const PicturePtr result = clarifier.ClarifyImage(p);
    QVERIFY(result);
    QCOMPARE(rowsOf(result), cleaned);
    QCOMPARE(clarifier.passCount(), passes);
}

void TestImageClarifier::specksAndRaggedEdgesAreCleaned()
{
    // A scan-like picture: a large letter with specks of dirt far from it and
    // one-pixel notches in its strokes, black and white as the intake makes it.
    PicturePtr clean = PR::RenderText(60, 80, QStringLiteral("Liberation Sans"), QStringLiteral("E"), true, 128, 1.0f);
    QVERIFY(clean);
    const QRect glyph = inkBounds(clean);
    PicturePtr scan = PR::SetDepth(clean, 32);
    QRandomGenerator random(11);
    for (int i = 0; i < 60; ++i) {
        const int x = int(random.bounded(scan->Width()));
        const int y = int(random.bounded(scan->Height()));
        if (!glyph.adjusted(-4, -4, 4, 4).contains(x, y))
            scan->surface().SetPixel(x, y, 0); // dirt outside the letter
        else if (scan->surface().Pixel(x, y) == 0)
            scan->surface().SetPixel(x, y, 0xFFFFFF); // a notch in a stroke
    }
    QVERIFY(inkBounds(scan) != glyph);

    ImageClarifier clarifier;
    PicturePtr result = clarifier.ClarifyImage(scan);
    QVERIFY(result);
    QCOMPARE(result->Depth(), 16);
    // The dirt is gone: the trimmed result is the letter's box, give or take
    // the rounding of its corners, with its ink at the top left.
    const QRect ink = inkBounds(result);
    QCOMPARE(ink.topLeft(), QPoint(0, 0));
    QVERIFY2(std::abs(ink.width() - glyph.width()) <= 2 && std::abs(ink.height() - glyph.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2 against %3x%4").arg(ink.width()).arg(ink.height())
                            .arg(glyph.width()).arg(glyph.height())));
    QCOMPARE(QSize(result->Width(), result->Height()), ink.size() + QSize(2, 2));
    // The notches are filled: the cleaned letter matches the clean one closely.
    PicturePtr cleanTrimmed = PR::TrimPicture(clean);
    QVERIFY(PR::comparePics(PR::squish(cleanTrimmed, result->Width(), result->Height()), result) > 0.9f);
}

void TestImageClarifier::passVerdict_data()
{
    QTest::addColumn<float>("last");
    QTest::addColumn<float>("score");
    QTest::addColumn<int>("stable");
    QTest::addColumn<int>("stableAfter");
    QTest::addColumn<bool>("stop");
    QTest::newRow("settled at 1.0") << 1.0f << 1.0f << 0 << 1 << true;
    QTest::newRow("first pass falling: no ratio rule at 1.0") << 1.0f << 0.9f << 0 << 0 << false;
    QTest::newRow("fell by less than a third") << 0.8f << 0.6f << 0 << 0 << true;
    QTest::newRow("fell by more than a third") << 0.9f << 0.5f << 2 << 1 << false;
    QTest::newRow("fell to 0") << 0.5f << 0.0f << 0 << 0 << false;
    QTest::newRow("rose: count reset") << 0.5f << 0.7f << 3 << 0 << false;
    QTest::newRow("same two decimals") << 0.501f << 0.504f << 1 << 2 << false;
    QTest::newRow("fourth same two decimals ends it") << 0.70f << 0.70f << 3 << 4 << true;
    QTest::newRow("0 stays 0: counts as the same") << 0.0f << 0.0f << 3 << 4 << true;
    QTest::newRow("rounding decides sameness") << 0.494f << 0.496f << 0 << 0 << false;
}

void TestImageClarifier::passVerdict()
{
    QFETCH(float, last);
    QFETCH(float, score);
    QFETCH(int, stable);
    QFETCH(int, stableAfter);
    QFETCH(bool, stop);
    const PassVerdict verdict = judgePass(last, score, stable);
    QCOMPARE(verdict.stableCount, stableAfter);
    QCOMPARE(verdict.stop, stop);
}

void TestImageClarifier::reducedSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("reduced");
    QTest::newRow("200x100") << QSize(200, 100) << QSize(100, 50);
    QTest::newRow("130x40") << QSize(130, 40) << QSize(40, 12);
    QTest::newRow("40x130") << QSize(40, 130) << QSize(12, 40);
    QTest::newRow("65x65 keeps its size") << QSize(65, 65) << QSize(65, 65);
    QTest::newRow("64x64 untouched") << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("65x64") << QSize(65, 64) << QSize(64, 63);
}

void TestImageClarifier::reducedSizes()
{
    QFETCH(QSize, size);
    QFETCH(QSize, reduced);
    QCOMPARE(reducedSize(size.width(), size.height()), reduced);
}

void TestImageClarifier::reductionFollowsTheSetting_data()
{
    QTest::addColumn<bool>("autoReduce");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("resultSize");
    QTest::addColumn<int>("resultDepth");
    QTest::newRow("on, 200x100") << true << QSize(200, 100) << QSize(100, 50) << 32;
    QTest::newRow("on, 130x40") << true << QSize(130, 40) << QSize(40, 12) << 32;
    QTest::newRow("on, 65x65 redrawn at 32") << true << QSize(65, 65) << QSize(65, 65) << 32;
    QTest::newRow("on, 40x30 untouched") << true << QSize(40, 30) << QSize(40, 30) << 16;
    QTest::newRow("off, 200x100") << false << QSize(200, 100) << QSize(200, 100) << 16;
}

void TestImageClarifier::reductionFollowsTheSetting()
{
    QFETCH(bool, autoReduce);
    QFETCH(QSize, size);
    QFETCH(QSize, resultSize);
    QFETCH(int, resultDepth);
    AppGlobals::gAutoReduce = autoReduce;
    PicturePtr settled = settledPicture(size.width(), size.height());
    ImageClarifier clarifier;
    PicturePtr result = clarifier.ClarifyImage(settled);
    QVERIFY(result);
    QCOMPARE(QSize(result->Width(), result->Height()), resultSize);
    QCOMPARE(result->Depth(), resultDepth);
    // Reduced or not, the block is still there and its margin is not ink.
    QCOMPARE(result->surface().Pixel(0, 0), Color(0));
    QVERIFY(result->surface().Pixel(resultSize.width() - 1, resultSize.height() - 1) != 0);
    if (resultSize == size)
        GN_COMPARE_PICTURES(result, settled);
}

void TestImageClarifier::failedCleanupLeavesTheFields()
{
    // Reduction of a cleaned 300x4 picture asks for 300 * 4/300 by 4 * 4/300,
    // a picture 0 rows high, which cannot be made: nil, fields as they were.
    AppGlobals::gAutoReduce = true;
    ImageClarifier clarifier;
    clarifier.ErrorNumber = 5;
    QVERIFY(!clarifier.ClarifyImage(settledPicture(300, 4)));
    QVERIFY(!clarifier.Error);
    QCOMPARE(clarifier.ErrorNumber, 5);
}

QTEST_MAIN(TestImageClarifier)
#include "tst_imageclarifier.moc"
