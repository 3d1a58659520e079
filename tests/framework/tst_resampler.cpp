// The scanline resampler behind scaled drawing: area averages when shrinking,
// linear steps when enlarging, fixed-point weights that sum to exactly one.
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QRect>
#include <QTest>

#include "framework/core/Picture.h"
#include "framework/core/Resampler.h"

using namespace glyphnote;

namespace {

using Pixels = QList<Color>;

// A width by height RGB32 image of pixels given row by row; a single colour fills it.
QImage imageOf(int width, int height, const Pixels &pixels)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | pixels.at(pixels.size() == 1 ? 0 : y * width + x));
    return image;
}

Pixels pixelsOf(const QImage &image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels << (image.pixel(x, y) & 0xFFFFFF);
    return pixels;
}

Color grey(int level)
{
    return RGB(level, level, level);
}

} // namespace

class TestResampler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaledPixels_data();
    void scaledPixels();
    void sixteenBitTargetIsClipped();
};

void TestResampler::scaledPixels_data()
{
    QTest::addColumn<QSize>("sourceSize");
    QTest::addColumn<Pixels>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Pixels>("expected");

    // Halves rounded up: 127.5 becomes 128.
    QTest::newRow("4x1 to 2x1 averages pairs")
        << QSize(4, 1) << Pixels{grey(0), grey(255), grey(100), grey(50)} << QSize(2, 1)
        << Pixels{grey(128), grey(75)};
    QTest::newRow("channels apart") << QSize(2, 1) << Pixels{RGB(255, 0, 10), RGB(0, 0, 20)} << QSize(1, 1)
                                    << Pixels{RGB(128, 0, 15)};
    // Rounded weights do not always add up to one: 37 of 111/4096 come to
    // more, 43 of 95/4096 to less. The largest weight takes up the difference.
    QTest::newRow("37 white to 1 stays white") << QSize(37, 1) << Pixels{grey(255)} << QSize(1, 1)
                                               << Pixels{grey(255)};
    QTest::newRow("43 white to 1 stays white") << QSize(43, 1) << Pixels{grey(255)} << QSize(1, 1)
                                               << Pixels{grey(255)};
    QTest::newRow("37 black to 1 stays black") << QSize(37, 1) << Pixels{grey(0)} << QSize(1, 1) << Pixels{grey(0)};
    QTest::newRow("7x5 white to 3x2 stays white") << QSize(7, 5) << Pixels{grey(255)} << QSize(3, 2)
                                                  << Pixels(6, grey(255));
    QTest::newRow("3x1 to 1x1 takes the third") << QSize(3, 1) << Pixels{grey(30), grey(60), grey(91)}
                                                << QSize(1, 1) << Pixels{grey(60)};
    // Enlarging: each target centre lies between two source centres; beyond
    // the outer centres the edge pixel repeats.
    QTest::newRow("1 to 3 repeats") << QSize(1, 1) << Pixels{RGB(12, 34, 56)} << QSize(3, 1)
                                    << Pixels(3, RGB(12, 34, 56));
    QTest::newRow("2 to 4 steps a quarter") << QSize(2, 1) << Pixels{grey(0), grey(255)} << QSize(4, 1)
                                            << Pixels{grey(0), grey(64), grey(191), grey(255)};
    QTest::newRow("2 to 3 down the column") << QSize(1, 2) << Pixels{grey(200), grey(100)} << QSize(1, 3)
                                            << Pixels{grey(200), grey(150), grey(100)};
    // Across first, then down, each pass rounded: the top row gives 128.
    QTest::newRow("2x2 to 1x1") << QSize(2, 2) << Pixels{grey(0), grey(255), grey(255), grey(255)} << QSize(1, 1)
                                << Pixels{grey(192)};
}

void TestResampler::scaledPixels()
{
    QFETCH(QSize, sourceSize);
    QFETCH(Pixels, source);
    QFETCH(QSize, size);
    QFETCH(Pixels, expected);
    const QImage image = imageOf(sourceSize.width(), sourceSize.height(), source);
    const QImage result = resampler::scaled(image, image.rect(), size.width(), size.height());
    QCOMPARE(result.size(), size);
    QCOMPARE(pixelsOf(result), expected);
}

void TestResampler::sixteenBitTargetIsClipped()
{
    // White and black survive 5-6-5 exactly; the part beyond the target is clipped.
    const QImage source = imageOf(43, 2, Pixels{grey(255)});
    QImage target(4, 1, QImage::Format_RGB16);
    target.fill(Qt::black);
    resampler::drawScaled(target, 2, 0, 3, 1, source, QRect(0, 0, 43, 1));
    QCOMPARE(pixelsOf(target), (Pixels{grey(0), grey(0), grey(255), grey(255)}));
}

QTEST_MAIN(TestResampler)
#include "tst_resampler.moc"
