// Reading a picture from the clipboard: a picture, text only, nothing, picture
// file bytes offered by another program, and a picture too large to take.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include "framework/core/RGBSurface.h"
#include "framework/services/Clipboard.h"
#include "support/PictureCompare.h"

using namespace glyphnote;

namespace {

// 6x3: a black column at x = 1 on white, the right half transparent.
QImage sampleImage()
{
    // ARGB32 keeps an alpha channel, so the right half can really be transparent.
    QImage image(6, 3, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source mode replaces pixels. With the default blending, painting transparent over white
    // would leave the pixels white, and transparency would not be tested.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(1, 0, 1, 3, Qt::black);
    // Columns 3..5 become fully transparent. In kSampleRows they read as '.', the same as white.
    painter.fillRect(3, 0, 3, 3, Qt::transparent);
    return image;
}

// One string per row, with '#' for the black column at x = 1.
const QStringList kSampleRows = {".#....", ".#....", ".#...."};

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the image to PNG in memory, the form in which another program offers it under
    // image/png.
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureReadsAsWhiteBacked32BitPicture();
    void noPictureOnTheClipboard_data();
    void noPictureOnTheClipboard();
    void pictureFileBytesFromAnotherProgram();
    void setPictureRoundTrip();
};

void TestClipboard::pictureReadsAsWhiteBacked32BitPicture()
{
    // Sets the system clipboard directly, before any Clipboard object exists.
    QGuiApplication::clipboard()->setImage(sampleImage());
    Clipboard clipboard;
    QVERIFY(clipboard.PictureAvailable());
    const PicturePtr p = clipboard.Picture();
    QVERIFY(p);
    QCOMPARE(p->Depth(), 32);
    QCOMPARE(test::rowsOf(p), kSampleRows);
    QCOMPARE(p->surface().Pixel(5, 0), Color(0xFFFFFF)); // transparent reads as white
}

void TestClipboard::noPictureOnTheClipboard_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("empty") << "empty";
    QTest::newRow("text-only") << "text";
    QTest::newRow("picture-over-size-limit") << "huge";
    QTest::newRow("broken-png-bytes") << "broken";
}

void TestClipboard::noPictureOnTheClipboard()
{
    QFETCH(QString, content);
    QClipboard *system = QGuiApplication::clipboard();
    // Clearing first keeps content from an earlier test or row out of this one. The "empty" row
    // relies on this step alone.
    system->clear();
    if (content == QLatin1String("text")) {
        system->setText(QStringLiteral("A"));
    } else if (content == QLatin1String("huge")) {
        // 9000 x 8000 needs 288 MB at 32 bits; held here at one bit per pixel.
        QImage huge(9000, 8000, QImage::Format_Mono);
        // A null image would mean this row offers no picture at all, so it is checked before use.
        QVERIFY(!huge.isNull());
        huge.fill(0);
        system->setImage(huge);
    } else if (content == QLatin1String("broken")) {
        // setMimeData takes ownership of the data, so it is allocated with new and not deleted
        // here.
        auto *data = new QMimeData;
        // Thirty bytes keep the PNG signature and part of the header chunk. The type is offered,
        // but the content cannot be decoded.
        data->setData(QStringLiteral("image/png"), pngBytes(sampleImage()).left(30));
        system->setMimeData(data);
    }

    Clipboard clipboard;
    QVERIFY(!clipboard.PictureAvailable());
    QVERIFY(!clipboard.Picture());
    // Only the text row offers text; pictures and picture data must not count as text.
    QCOMPARE(clipboard.TextAvailable(), content == QLatin1String("text"));
}

void TestClipboard::pictureFileBytesFromAnotherProgram()
{
    auto *data = new QMimeData;
    // The picture is offered only as image/png bytes, with no image set through setImage.
    data->setData(QStringLiteral("image/png"), pngBytes(sampleImage()));
    QGuiApplication::clipboard()->setMimeData(data);

    Clipboard clipboard;
    QVERIFY(clipboard.PictureAvailable());
    const PicturePtr p = clipboard.Picture();
    QVERIFY(p);
    QCOMPARE(test::rowsOf(p), kSampleRows);
}

void TestClipboard::setPictureRoundTrip()
{
    Clipboard clipboard;
    // Here the picture goes in through Clipboard itself instead of the system clipboard.
    clipboard.SetPicture(test::pictureFromRows(kSampleRows));
    QVERIFY(clipboard.PictureAvailable());
    GN_COMPARE_PICTURES(clipboard.Picture(), test::pictureFromRows(kSampleRows));
    // Setting text replaces the picture, so afterwards no picture is offered.
    clipboard.SetText(QStringLiteral("x"));
    QVERIFY(!clipboard.PictureAvailable());
    QCOMPARE(clipboard.Text(), QStringLiteral("x"));
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
