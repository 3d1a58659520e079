// The program's own small controls: the text canvas, the self-sizing labels and
// check box, and the colour fill helper. Fonts: DejaVu Sans (fonts-dejavu-core).
#include <QFont>
#include <QImage>
#include <QTest>

#include "framework/core/Graphics.h"
#include "framework/core/Picture.h"
#include "framework/core/RGBSurface.h"
#include "framework/ui/TestApplication.h"
#include "ui/controls/CheckBox_AutoResize.h"
#include "ui/controls/ClassExtensions.h"
#include "ui/controls/StaticTextWidth.h"
#include "ui/controls/StaticText_AutoResize.h"
#include "ui/controls/TextCanvas.h"
#include "ui/controls/TextMeasure.h"

using namespace glyphnote;

namespace {

// Every control in these tests gets this family, and every expected width comes from measuring in
// it, so both sides of each width comparison use the same font.
const QString kFamily = QStringLiteral("DejaVu Sans");

// Reference width of text in kFamily at the given size. It uses the larger scratch arguments; the
// measuring test checks that the one-pixel scratch gives the same number.
int measured(const QString &text, float size = 12)
{
    return measuredTextWidth(kFamily, size, text, 100, 100, 16);
}

// Pixels of image that differ from colour c.
int pixelsOtherThan(const QImage &image, QRgb c)
{
    // Counts by scanning every pixel, so it suits only the small images grabbed here.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Masking with 0xFFFFFF compares only the colour bits, so 0xFF123456 and 0x00123456
            // count as the same colour and alpha never adds to the count.
            if ((image.pixel(x, y) & 0xFFFFFF) != (c & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

} // namespace

class TstWindowControls : public QObject
{
    Q_OBJECT

private slots:
    void fillRectKeepsItsColour();
    void measuringIgnoresStyleAndScratchSize();
    void staticTextSizesToItsText_data();
    void staticTextSizesToItsText();
    void checkBoxAddsRoomForTheBox_data();
    void checkBoxAddsRoomForTheBox();
    void textWidthChangesNothing();
    void textCanvasSize_data();
    void textCanvasSize();
    void textCanvasOrigin_data();
    void textCanvasOrigin();
    void textCanvasWithoutTextShowsFillColour();
    void textCanvasDrawsBlackTextCentred();
};

void TstWindowControls::fillRectKeepsItsColour()
{
    const PicturePtr p = NewPicture(10, 10, 32);
    Graphics &g = p->graphics();
    g.ForeColor = 0x000000;
    // The rectangle at (2, 3), 4 wide and 5 high, covers columns 2 to 5 and rows 3 to 7. The
    // checks below take both corners and then the pixel just past the right edge (6, 7) and the
    // bottom edge (5, 8), which stay white.
    ClassExtensions::FillRect(g, 2, 3, 4, 5, RGB(0x12, 0x34, 0x56));
    // FillRect leaves the graphics' ForeColor at the fill colour instead of restoring the black
    // set above.
    QCOMPARE(g.ForeColor, RGB(0x12, 0x34, 0x56));
    QCOMPARE(p->surface().Pixel(2, 3), RGB(0x12, 0x34, 0x56));
    QCOMPARE(p->surface().Pixel(5, 7), RGB(0x12, 0x34, 0x56));
    QCOMPARE(p->surface().Pixel(6, 7), RGB(0xFF, 0xFF, 0xFF));
    QCOMPARE(p->surface().Pixel(5, 8), RGB(0xFF, 0xFF, 0xFF));
}

void TstWindowControls::measuringIgnoresStyleAndScratchSize()
{
    const QString text = QStringLiteral("Minimum Match Threshold:");
    // Empty text measures 0 even with the smallest scratch.
    QCOMPARE(measuredTextWidth(kFamily, 12, QString(), 1, 1, 2), 0);
    QVERIFY(measured(text) > 100);
    // The one-pixel scratch of the self-sizing controls measures like the larger one.
    QCOMPARE(measuredTextWidth(kFamily, 12, text, 1, 1, 2), measured(text));
    // A loose bound: the width must grow with the size, and the test does not assert exact
    // doubling.
    QVERIFY(measured(text, 24) > measured(text, 12) * 3 / 2);

    // A bold label measures as plain text of its family and size.
    StaticTextWidth label;
    label.setTextStyle(kFamily, 12);
    label.setText(text);
    const int plain = label.TextWidth();
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
    // Setting a bold font changes nothing, so TextWidth works from the family and size given to
    // setTextStyle, not from the widget's font.
    QCOMPARE(label.TextWidth(), plain);
    QCOMPARE(plain, measured(text));
}

void TstWindowControls::staticTextSizesToItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("caption") << QStringLiteral("Font Folder:");
    QTest::newRow("empty") << QString();
    QTest::newRow("wider-than-any-window") << QString(300, QLatin1Char('W'));
}

void TstWindowControls::staticTextSizesToItsText()
{
    QFETCH(QString, text);
    StaticText_AutoResize label;
    label.setTextStyle(kFamily, 12);
    label.setText(text);
    label.setGeometry(20, 39, 360, 20);
    int widthSeenByOwner = -1;
    // Event_Open calls Open. Recording the width inside it shows the label was already resized
    // when its owner's handler ran.
    label.Open = [&] { widthSeenByOwner = label.width(); };

    label.Event_Open();

    // For the 300-W row the width is the full measured width, well past the 360 set above; for the
    // empty row it is 0.
    QCOMPARE(label.width(), measured(text));
    QCOMPARE(widthSeenByOwner, label.width()); // Open comes after the new width
    QCOMPARE(label.geometry().topLeft(), QPoint(20, 39));
    QCOMPARE(label.height(), 20);

    // A later text does not resize it.
    label.setText(text + QStringLiteral(" and more"));
    // Only Event_Open resizes, so the width stays the one measured for the first text.
    QCOMPARE(label.width(), measured(text));
}

void TstWindowControls::checkBoxAddsRoomForTheBox_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("caption") << QStringLiteral("Auto Image Reduction");
    QTest::newRow("empty") << QString();
}

void TstWindowControls::checkBoxAddsRoomForTheBox()
{
    QFETCH(QString, caption);
    CheckBox_AutoResize box;
    box.setTextStyle(kFamily, 12);
    box.setText(caption);
    box.setGeometry(20, 115, 154, 20);
    bool opened = false;
    box.Open = [&] { opened = true; };

    box.Event_Open();

    // The caption width plus 20 for the box, so an empty caption gives a width of exactly 20.
    QCOMPARE(box.width(), measured(caption) + 20);
    QCOMPARE(box.geometry().topLeft(), QPoint(20, 115));
    QVERIFY(opened);
}

void TstWindowControls::textWidthChangesNothing()
{
    StaticTextWidth label;
    label.setTextStyle(kFamily, 12);
    label.setGeometry(20, 147, 161, 20);
    QCOMPARE(label.TextWidth(), 0);
    label.setText(QString(60, QLatin1Char('M')));
    QVERIFY(label.TextWidth() > 161);
    // TextWidth only reports the width: the geometry stays put even when the text is wider than
    // the label.
    QCOMPARE(label.geometry(), QRect(20, 147, 161, 20));
}

void TstWindowControls::textCanvasSize_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("size");
    // The text size is half the height, with no rounding: 52 gives 26, 51 gives 25.5 and 104 gives
    // 52.
    QTest::newRow("laid-out") << 52 << 26.0f;
    QTest::newRow("odd-height") << 51 << 25.5f;
    QTest::newRow("taller-window") << 104 << 52.0f;
}

void TstWindowControls::textCanvasSize()
{
    QFETCH(int, height);
    QFETCH(float, size);
    QCOMPARE(TextCanvas::textSizeFor(height), size);
}

void TstWindowControls::textCanvasOrigin_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QPoint>("origin");
    // x is (width - textWidth) / 2 with integer truncation: 200 / 2 = 100, 201 / 2 = 100, and -100
    // / 2 = -50. y works out as (height + textHeight) / 2 in each row: 82 / 2 = 41, 83 / 2 = 41
    // and 50 / 2 = 25.
    QTest::newRow("centred") << 300 << 52 << 100 << 30 << QPoint(100, 41);
    QTest::newRow("half-pixels-truncated") << 301 << 53 << 100 << 30 << QPoint(100, 41);
    QTest::newRow("wider-than-control") << 300 << 52 << 400 << 30 << QPoint(-50, 41);
    QTest::newRow("taller-than-control") << 300 << 20 << 10 << 30 << QPoint(145, 25);
}

void TstWindowControls::textCanvasOrigin()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, textWidth);
    QFETCH(int, textHeight);
    QFETCH(QPoint, origin);
    QCOMPARE(glyphnote::textCanvasOrigin(width, height, textWidth, textHeight), origin);
}

void TstWindowControls::textCanvasWithoutTextShowsFillColour()
{
    TextCanvas canvas;
    canvas.resize(120, 40);
    canvas.TextFont = kFamily;
    // Opaque alpha is added, though pixelsOtherThan ignores alpha anyway.
    const QRgb fill = 0xFF000000 | FillColor();

    QCOMPARE(pixelsOtherThan(canvas.grab().toImage(), fill), 0); // no GetText at all
    // The second case is a GetText that answers with empty text; both cases must show nothing but
    // the fill.
    canvas.GetText = [] { return QString(); };
    QCOMPARE(pixelsOtherThan(canvas.grab().toImage(), fill), 0);
}

void TstWindowControls::textCanvasDrawsBlackTextCentred()
{
    TextCanvas canvas;
    canvas.resize(200, 52);
    canvas.TextFont = kFamily;
    QString text = QStringLiteral("HX");
    canvas.GetText = [&] { return text; };

    const QImage capitals = canvas.grab().toImage();
    // left starts at the image width and right at -1, so the first black pixel sets both. If right
    // is still -1 after the scan, nothing was drawn.
    int left = capitals.width(), right = -1, bottom = -1;
    for (int y = 0; y < capitals.height(); ++y) {
        for (int x = 0; x < capitals.width(); ++x) {
            // Only pure black counts, so grey antialiased edges do not widen the ink bounds.
            if ((capitals.pixel(x, y) & 0xFFFFFF) == 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY2(right >= 0, "no black pixels drawn");
    // Centred horizontally within a pixel or two (side bearings).
    QVERIFY2(std::abs(left - (capitals.width() - 1 - right)) <= 3,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));

    // Small letters without descenders stand on the same baseline as capitals:
    // the baseline comes from "b", whatever the text.
    text = QStringLiteral("ax");
    const QImage small = canvas.grab().toImage();
    int smallBottom = -1;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if ((small.pixel(x, y) & 0xFFFFFF) == 0)
                smallBottom = std::max(smallBottom, y);
        }
    }
    // The lowest black row of "ax" must match that of "HX", so both texts stand on the same
    // baseline.
    QCOMPARE(smallBottom, bottom);
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstWindowControls)
#include "tst_windowcontrols.moc"
