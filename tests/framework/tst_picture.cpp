// Pictures, pixel access and drawing: the properties the picture engine relies on.
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"
#include "framework/core/RuntimeException.h"
#include "support/PictureCompare.h"

using namespace glyphnote;

class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is one bit depth for NewPicture: 32, 16, 8 and 2.
    void newPictureIsWhiteAtEveryDepth_data();
    void newPictureIsWhiteAtEveryDepth();
    void unmakeablePicturesAreNil();
    void blackReadsBackAsZero_data();
    void blackReadsBackAsZero();
    void pixelOutsideThrows();
    void transformAppliesTablePerChannel();
    void conversionTruncatesTowardZero_data();
    void conversionTruncatesTowardZero();
    void referenceFamiliesResolve_data();
    void referenceFamiliesResolve();
    void fractionalTextSizesDrawAtTheirSize();
    void drawStringPutsBaselineAtY();
    void transparentPictureLeavesWhiteOut();
    void scaledDrawingFillsDestination();
};

void TestPicture::newPictureIsWhiteAtEveryDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("32") << 32;
    QTest::newRow("16") << 16;
    QTest::newRow("8") << 8;
    QTest::newRow("2") << 2;
}

void TestPicture::newPictureIsWhiteAtEveryDepth()
{
    QFETCH(int, depth);
    PicturePtr p = NewPicture(7, 5, depth);
    QVERIFY(p);
    QCOMPARE(p->Depth(), depth);
    // At every depth, each pixel of a new 7 x 5 picture reads back as exactly white.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            QCOMPARE(p->surface().Pixel(x, y), Color(0xFFFFFF));
}

void TestPicture::unmakeablePicturesAreNil()
{
    // Zero width, negative height and 100000 x 100000, which is 10^10 pixels, all give a null
    // picture rather than an exception.
    QVERIFY(!NewPicture(0, 10, 32));
    QVERIFY(!NewPicture(10, -1, 32));
    QVERIFY(!NewPicture(100000, 100000, 32));
}

void TestPicture::blackReadsBackAsZero_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("32") << 32;
    QTest::newRow("16") << 16;
}

void TestPicture::blackReadsBackAsZero()
{
    QFETCH(int, depth);
    PicturePtr p = NewPicture(4, 4, depth);
    // Black must stay exactly 0 after the 16-bit round trip. The fill covers (1,1) to (2,2), and
    // (0,0) outside it stays white.
    p->graphics().ForeColor = 0;
    p->graphics().FillRect(1, 1, 2, 2);
    QCOMPARE(p->surface().Pixel(1, 1), Color(0));
    QCOMPARE(p->surface().Pixel(0, 0), Color(0xFFFFFF));
}

void TestPicture::pixelOutsideThrows()
{
    PicturePtr p = NewPicture(3, 3, 32);
    // Column 3 is one past the last column of a 3-wide picture. Both this read and the one at y =
    // -1 throw.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, p->surface().Pixel(3, 0));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, p->surface().Pixel(0, -1));
}

void TestPicture::transformAppliesTablePerChannel()
{
    PicturePtr p = NewPicture(2, 1, 32);
    p->surface().SetPixel(0, 0, RGB(10, 200, 127));
    std::array<std::uint8_t, 256> table{};
    // Values under 128 map to 0 and the rest to 255. RGB(10, 200, 127) becomes (0, 255, 0), and
    // the white pixel stays (255, 255, 255).
    for (int i = 0; i < 256; ++i)
        table[i] = i < 128 ? 0 : 255;
    p->surface().Transform(table);
    QCOMPARE(p->surface().Pixel(0, 0), RGB(0, 255, 0));
    QCOMPARE(p->surface().Pixel(1, 0), RGB(255, 255, 255));
}

void TestPicture::conversionTruncatesTowardZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("positive fraction") << 2.9 << 2;
    QTest::newRow("negative fraction") << -2.9 << -2;
    // Values beyond the int range clamp to its ends, and NaN gives 0.
    QTest::newRow("huge") << 1e12 << std::numeric_limits<int>::max();
    QTest::newRow("huge negative") << -1e12 << std::numeric_limits<int>::min();
    QTest::newRow("nan") << std::nan("") << 0;
}

void TestPicture::conversionTruncatesTowardZero()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(toInt32(value), expected);
}

void TestPicture::referenceFamiliesResolve_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Times") << "Times" << "Nimbus Roman";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "DejaVu Sans";
}

void TestPicture::referenceFamiliesResolve()
{
    QFETCH(QString, requested);
    QFETCH(QString, expected);
    // The family asked for is resolved through the font system; the check below compares the
    // family actually used.
    const QFont font = makeFont(requested, 40);
    // fontconfig may add a foundry qualifier, as in "Nimbus Roman [urw]".
    QVERIFY2(QFontInfo(font).family().startsWith(expected), qPrintable(QFontInfo(font).family()));
}

void TestPicture::fractionalTextSizesDrawAtTheirSize()
{
    PicturePtr p = NewPicture(10, 10, 32);
    Graphics &g = p->graphics();
    g.TextFont = QStringLiteral("DejaVu Sans");
    const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
    g.TextSize = 55.56f;
    // Twenty wide letters enlarge the difference. 55.56 / 56 is about 0.99214, and the width ratio
    // must come within 0.002 of it, so the size is not rounded to 56.
    const double fractional = g.StringWidth(text);
    g.TextSize = 56.0f;
    const double whole = g.StringWidth(text);
    QVERIFY2(fractional < whole, qPrintable(QStringLiteral("%1 vs %2").arg(fractional).arg(whole)));
    QVERIFY(qAbs(fractional / whole - 55.56 / 56.0) < 0.002);
}

void TestPicture::drawStringPutsBaselineAtY()
{
    PicturePtr p = NewPicture(60, 80, 32);
    Graphics &g = p->graphics();
    g.TextFont = QStringLiteral("DejaVu Sans");
    g.TextSize = 40;
    g.DrawString(QStringLiteral("H"), 0, 60);
    // This is the lowest row with any non-white pixel. It stays -1 if nothing is drawn, which
    // fails the check.
    int lowest = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            if (p->surface().Pixel(x, y) != 0xFFFFFF)
                lowest = y;
    // "H" has no descender: its ink ends on the row above the baseline.
    QVERIFY2(lowest == 59 || lowest == 60, qPrintable(QString::number(lowest)));
}

void TestPicture::transparentPictureLeavesWhiteOut()
{
    PicturePtr target = NewPicture(3, 1, 32);
    target->graphics().ForeColor = RGB(255, 0, 0);
    target->graphics().FillRect(0, 0, 3, 1);
    PicturePtr overlay = test::pictureFromRows({QStringLiteral("#..")});
    // With Transparent set, the overlay's white pixels are skipped. Its black pixel lands on
    // (0,0), and (1,0) keeps the red underneath.
    overlay->Transparent = 1;
    target->graphics().DrawPicture(overlay, 0, 0);
    QCOMPARE(target->surface().Pixel(0, 0), Color(0));
    QCOMPARE(target->surface().Pixel(1, 0), RGB(255, 0, 0));
}

void TestPicture::scaledDrawingFillsDestination()
{
    PicturePtr source = test::pictureFromRows({QStringLiteral("##"), QStringLiteral("##")});
    PicturePtr target = NewPicture(8, 8, 32);
    // The 2 x 2 source is stretched over the whole 8 x 8 target, so both opposite corners read
    // black.
    target->graphics().DrawPicture(source, 0, 0, 8, 8, 0, 0, 2, 2);
    QCOMPARE(target->surface().Pixel(0, 0), Color(0));
    QCOMPARE(target->surface().Pixel(7, 7), Color(0));
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
