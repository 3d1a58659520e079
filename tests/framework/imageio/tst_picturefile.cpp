// Opening picture files by content: every supported format from a file made
// here, under its own and a wrong extension, and malformed files named after
// their fault, each of which must give no picture (and neither crash nor hang).
#include <cstdint>

#include <Magick++.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

#include "framework/core/FolderItem.h"
#include "framework/core/RGBSurface.h"
#include "framework/imageio/PictureFile.h"
#include "support/PictureCompare.h"

using namespace glyphnote;

namespace {

// Fixture size in pixels. pdfBytes uses the same numbers as points, so at 72 dots per inch the
// rendered page has this size too.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The fixture: white with a black block and a black bar, so a reader that
// flips, shifts or crops the picture fails the comparison.
QImage fixtureImage()
{
    // RGB32 is the format every reader must return, as opensEveryFormatByContent checks, so the
    // expected rows come from the same kind of image.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The block covers x 4..17 and y 6..23, and the bar below covers x 24..35 and y 2..5. Neither
    // is symmetric about the middle, so a mirrored or shifted read changes the grid from darkRows.
    painter.fillRect(4, 6, 14, 18, Qt::black);
    painter.fillRect(24, 2, 12, 4, Qt::black);
    return image;
}

// Encodes the fixture with Qt's own writer for the named format. The progressive flag only matters
// to writers that support it, such as JPEG.
QByteArray qtBytes(const char *format, bool progressive = false)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The highest quality keeps JPEG artefacts small enough that every pixel stays on the same
    // side of the darkRows threshold.
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    // Without these bytes no row of the table means anything, so the whole run stops instead of
    // failing row by row.
    if (!writer.write(fixtureImage()))
        qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
    return data;
}

// Builds GIF, TGA and PICT files through Magick++. The compression argument lets the TGA rows ask
// for run-length data.
QByteArray magickBytes(const char *format, Magick::CompressionType compression = Magick::NoCompression)
{
    initializeGraphicsMagick();
    // RGB888 holds three bytes per pixel, which is the layout that "RGB" with CharPixel reads
    // below.
    const QImage source = fixtureImage().convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    // QImage scan lines may be padded, so each row is copied at exactly width * 3 bytes to give a
    // tightly packed buffer: 40 * 3 = 120 bytes per row, 3600 in all.
    for (int y = 0; y < source.height(); ++y)
        rows.append(reinterpret_cast<const char *>(source.constScanLine(y)), source.width() * 3);
    Magick::Image image(kWidth, kHeight, "RGB", Magick::CharPixel, rows.constData());
    image.magick(format);
    image.compressType(compression);
    Magick::Blob blob;
    // The format set by magick() decides the encoding written into the blob.
    image.write(&blob);
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

// Draws only the two black shapes on a 40 x 30 point page with no margins. The white background is
// left to the renderer, and the comparison expects white there.
QByteArray pdfBytes()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the rectangles land on the same
    // coordinates as in fixtureImage.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.fillRect(4, 6, 14, 18, Qt::black);
    painter.fillRect(24, 2, 12, 4, Qt::black);
    // Ending the painter finishes the PDF in the buffer; before this call the data is incomplete.
    painter.end();
    return data;
}

// A PDF made of the given objects (numbered from 1) with a correct cross-reference table.
QByteArray pdfFromObjects(const QList<QByteArray> &objects)
{
    // Each object's byte offset is recorded before the object is appended, because the
    // cross-reference table must point at the first byte of "n 0 obj". After the 9-byte header the
    // first object starts at offset 9, giving the entry "0000000009 00000 n \n".
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list, with generation 65535. Every entry is exactly 20
    // bytes, which the ten-digit offset and five-digit generation keep.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Size counts entry 0 as well, so two objects give /Size 3. startxref gives the offset of the
    // "xref" keyword recorded above.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One page with the fixture's two blocks, written by hand (PDF counts y upwards).
QByteArray handMadePdf()
{
    // Object 1 must be the catalogue, because pdfFromObjects always names 1 0 R as the root. The
    // stream length is 39: "0 0 0 rg " is 9 bytes and each "x y w h re f" part is 15. The bar at
    // top rows 2..5 becomes y = 30 - 6 = 24 in PDF space, and the block at rows 6..23 becomes y =
    // 30 - 24 = 6.
    return pdfFromObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 30] /Contents 4 0 R >>",
                           "<< /Length 39 >>\nstream\n0 0 0 rg 4 6 14 18 re f 24 24 12 4 re f\nendstream"});
}

// Bitwise CRC-32 as PNG uses it, with 0xEDB88320 as the reflected polynomial. The expression 0u -
// (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in
// only then, without a branch.
std::uint32_t crc32(const QByteArray &data)
{
    // Starting from all ones and inverting at the end are both part of CRC-32. Without them the
    // value would not match what PNG readers compute.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims width x height pixels (with a correct checksum).
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // Starts from a real PNG, so every other chunk stays valid and only the declared size is
    // wrong.
    QByteArray png = qtBytes("png");
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The chunk checksum covers the type and the 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at offset 29. If it were left stale, a reader could reject the file
    // for its checksum before ever looking at the size.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

// A fixed seed gives the same bytes on every run, so a failure on these rows can be reproduced.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &ch : bytes)
        ch = char(generator.bounded(256));
    return bytes;
}

// A TGA header for an image of the given type and size, followed by a few bytes.
QByteArray tgaHeader(int imageType, quint16 width, quint16 height)
{
    // Eighteen bytes is the fixed TGA header. Every field not set here, including the ID length
    // and the colour map fields, stays zero.
    QByteArray header(18, '\0');
    header[2] = char(imageType);
    // TGA stores the sizes little-endian at offsets 12 and 14, so 65535 fills both bytes with
    // 0xFF.
    qToLittleEndian(width, header.data() + 12);
    qToLittleEndian(height, header.data() + 14);
    // Byte 16 holds bits per pixel. Setting an ordinary 24 leaves only the image type or the size
    // at fault.
    header[16] = 24;
    // Sixty-four filler bytes are far too few for any declared size.
    return header + QByteArray(64, '\x7f');
}

// True where a pixel is dark: the comparison survives lossy formats.
QStringList darkRows(const PicturePtr &p)
{
    QStringList rows;
    for (int y = 0; y < p->Height(); ++y) {
        QString row;
        for (int x = 0; x < p->Width(); ++x) {
            const Color c = p->surface().Pixel(x, y);
            // A pixel is dark when its channel sum is below 384, an average below 128. Black sums
            // to 0 and white to 765, so small JPEG or rendering errors do not flip a cell.
            row += redOf(c) + greenOf(c) + blueOf(c) < 3 * 128 ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << row;
    }
    return rows;
}

} // namespace

class TestPictureFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensEveryFormatByContent_data();
    void opensEveryFormatByContent();
    void malformedFilesGiveNoPicture_data();
    void malformedFilesGiveNoPicture();
    void folderAndPipeGiveNoPicture();
    void pdfFirstPageOnly();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // QTemporaryDir deletes the folder and every file written into it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestPictureFile::initTestCase()
{
    // Every other test writes into m_dir, so a folder that could not be made ends the run here.
    QVERIFY(m_dir.isValid());
}

QString TestPictureFile::write(const QString &name, const QByteArray &bytes)
{
    // Truncate makes a rewrite of an existing name replace all of its old content.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPictureFile::opensEveryFormatByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // Each file is built once and reused for its correct-name row and its wrong-name row, so both
    // rows read the very same bytes.
    const QByteArray bmp = qtBytes("bmp");
    const QByteArray gif = magickBytes("GIF");
    const QByteArray jpeg = qtBytes("jpeg");
    const QByteArray png = qtBytes("png");
    const QByteArray tiff = qtBytes("tiff");
    const QByteArray tga = magickBytes("TGA");
    const QByteArray pict = magickBytes("PICT");
    const QByteArray pdf = pdfBytes();

    QTest::newRow("bmp") << "a.bmp" << bmp;
    QTest::newRow("gif") << "a.gif" << gif;
    QTest::newRow("jpeg") << "a.jpg" << jpeg;
    // A progressive JPEG stores the picture in several scans instead of one.
    QTest::newRow("jpeg-progressive") << "b.jpg" << qtBytes("jpeg", true);
    // Bytes after the end marker must be ignored, not taken as damage.
    QTest::newRow("jpeg-bytes-after-end-marker") << "c.jpg" << jpeg + QByteArray(100, '\0');
    QTest::newRow("png") << "a.png" << png;
    QTest::newRow("tiff") << "a.tif" << tiff;
    QTest::newRow("tga") << "a.tga" << tga;
    // RLE compression makes the writer emit run-length packets instead of raw pixels.
    QTest::newRow("tga-run-length") << "b.tga" << magickBytes("TGA", Magick::RLECompression);
    QTest::newRow("pict") << "a.pct" << pict;
    QTest::newRow("pdf") << "a.pdf" << pdf;
    // The hand-made file has a bare content stream with no resources, so it takes a second path
    // through the PDF reader.
    QTest::newRow("pdf-hand-made") << "b.pdf" << handMadePdf();

    // The content decides, whatever the name says.
    QTest::newRow("bmp-named-png") << "bmp.png" << bmp;
    QTest::newRow("gif-named-jpg") << "gif.jpg" << gif;
    QTest::newRow("jpeg-named-pdf") << "jpeg.pdf" << jpeg;
    QTest::newRow("png-named-tga") << "png.tga" << png;
    // With no extension at all, the content is the only thing to go by.
    QTest::newRow("tiff-without-extension") << "tiff" << tiff;
    QTest::newRow("tga-named-bmp") << "tga.bmp" << tga;
    QTest::newRow("pict-named-gif") << "pict.gif" << pict;
    QTest::newRow("pdf-named-txt") << "pdf.txt" << pdf;
}

void TestPictureFile::opensEveryFormatByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    const PicturePtr p = FolderItem(toFsPath(write(name, bytes))).OpenAsPicture();
    QVERIFY(p);
    // Every format, GIF and PDF included, must come back as 32-bit RGB32 whatever its depth in the
    // file.
    QCOMPARE(p->Depth(), 32);
    QCOMPARE(p->image().format(), QImage::Format_RGB32);
    // The expected side goes through pictureFromImage and darkRows, so both sides of the
    // comparison are read by the same code.
    const QStringList expected = darkRows(pictureFromImage(fixtureImage()));
    const QStringList actual = darkRows(p);
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("read:\n%1\nexpected:\n%2")
                                                .arg(actual.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')))));
}

void TestPictureFile::malformedFilesGiveNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray jpeg = qtBytes("jpeg");
    const QByteArray bmp = qtBytes("bmp");
    const QByteArray gif = magickBytes("GIF");
    const QByteArray pdf = pdfBytes();

    QTest::newRow("zero-byte-file") << "empty.png" << QByteArray();
    QTest::newRow("text-named-png") << "text.png" << QByteArray("just some words\n");
    // Half of the PNG is cut off, so the image data ends partway through.
    QTest::newRow("truncated-png") << "cut.png" << qtBytes("png").chopped(qtBytes("png").size() / 2);
    QTest::newRow("truncated-jpeg-half") << "cut.jpg" << jpeg.left(jpeg.size() / 2);
    // Removing the last two bytes takes away only the two-byte end-of-image marker; all scan data
    // stays.
    QTest::newRow("truncated-jpeg-before-end-marker") << "cut2.jpg" << jpeg.chopped(2);
    // Forty bytes end inside the header segments, before any frame data.
    QTest::newRow("truncated-jpeg-in-header") << "cut3.jpg" << jpeg.left(40);
    QTest::newRow("truncated-gif") << "cut.gif" << gif.left(gif.size() * 3 / 4);
    QTest::newRow("truncated-tiff") << "cut.tif" << qtBytes("tiff").left(qtBytes("tiff").size() / 2);
    // The file is four bytes short, so only the last row stored in it is incomplete.
    QTest::newRow("truncated-bmp-last-row") << "cut.bmp" << bmp.chopped(4);
    // Twenty bytes are the 14-byte file header plus the first six bytes of the info header.
    QTest::newRow("truncated-bmp-header") << "cut2.bmp" << bmp.left(20);
    QTest::newRow("truncated-tga") << "cut.tga" << magickBytes("TGA").chopped(100);
    QTest::newRow("truncated-tga-run-length") << "cut2.tga"
                                              << magickBytes("TGA", Magick::RLECompression).chopped(40);
    QTest::newRow("truncated-pict") << "cut.pct" << magickBytes("PICT").chopped(200);
    QTest::newRow("truncated-pdf") << "cut.pdf" << pdf.left(pdf.size() / 2);
    // A file cut inside an update appended to it: poppler still draws the
    // earlier version, but the file is damaged all the same.
    const QByteArray update = "4 0 obj\n<< /Length 2000 >>\nstream\n" + QByteArray(2000, ' ');
    // The appended object declares a 2000-byte stream but never closes it: no endstream, endobj,
    // cross-reference or trailer follows.
    QTest::newRow("truncated-pdf-in-appended-update") << "cut2.pdf" << handMadePdf() + update;
    // 100000 x 100000 pixels would need 40 GB at 32 bits, yet the file is small and valid apart
    // from its size.
    QTest::newRow("png-declares-100000x100000") << "huge.png" << pngDeclaring(100000, 100000);
    // Type 10 is the TGA run-length true-colour type. 65535 x 65535 at 32 bits is about 17 GB,
    // while only 64 bytes follow the header.
    QTest::newRow("tga-declares-65535x65535") << "huge.tga" << tgaHeader(10, 65535, 65535);
    // Type 7 is not one of the TGA image types; the size is an ordinary 10 x 10.
    QTest::newRow("tga-unknown-image-type") << "odd.tga" << tgaHeader(7, 10, 10);
    // An empty Kids array with Count 0 leaves no first page to draw.
    QTest::newRow("pdf-without-pages") << "nopages.pdf"
                                       << pdfFromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                                          "<< /Type /Pages /Kids [] /Count 0 >>"});
    // 14400 points is 200 inches, which at 72 dots per inch is a 14400 x 14400 picture of about
    // 830 MB at 32 bits. The page has no content stream at all.
    QTest::newRow("pdf-page-200-inches-square")
        << "hugepage.pdf"
        << pdfFromObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"});
    QTest::newRow("random-bytes-named-tga") << "random.tga" << randomBytes(5000, 1);
    QTest::newRow("random-bytes-named-pct") << "random.pct" << randomBytes(5000, 2);
    // PICT files begin with a 512-byte header that readers skip, so zeros fill it and the random
    // bytes land where the picture data is read.
    QTest::newRow("random-bytes-after-pict-file-header") << "random2.pct"
                                                         << QByteArray(512, '\0') + randomBytes(2000, 3);
}

void TestPictureFile::malformedFilesGiveNoPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    const QString path = write(name, bytes);
    // Both ways in must refuse the file: through the path on disk and directly from the bytes.
    QVERIFY(!FolderItem(toFsPath(path)).OpenAsPicture());
    QVERIFY(!pictureFromFileData(bytes));
}

void TestPictureFile::folderAndPipeGiveNoPicture()
{
    // A folder with a picture extension must not be read as a file.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.png")));
    QVERIFY(!FolderItem(toFsPath(m_dir.filePath(QStringLiteral("folder.png")))).OpenAsPicture());
    // A path where nothing exists also yields no picture.
    QVERIFY(!FolderItem(toFsPath(m_dir.filePath(QStringLiteral("missing.png")))).OpenAsPicture());

    // Nobody writes to this pipe: reading it would wait forever.
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.png"));
    // 0600 gives only the owner read and write access. A non-zero result means no pipe was made,
    // and the check below would then test nothing.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Returning here at all shows the reader did not wait on the pipe for data.
    QVERIFY(!FolderItem(toFsPath(pipe)).OpenAsPicture());
}

void TestPictureFile::pdfFirstPageOnly()
{
    // Two pages of different sizes: the picture is the first page, drawn on white.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    // The first page is 20 x 10 points, so at 72 dots per inch the picture should be 20 x 10
    // pixels.
    writer.setPageSize(QPageSize(QSizeF(20, 10), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The black column covers x 0..4 over the full height of the first page.
    painter.fillRect(0, 0, 5, 10, Qt::black);
    // The new page size applies from the next page on, so only the second page is 50 x 50.
    writer.setPageSize(QPageSize(QSizeF(50, 50), QPageSize::Point));
    writer.newPage();
    // The second page is all black. If it were read instead of the first, or drawn over it, the
    // white check at (15, 5) would fail.
    painter.fillRect(0, 0, 50, 50, Qt::black);
    painter.end();

    const PicturePtr p = pictureFromFileData(data);
    QVERIFY(p);
    QCOMPARE(p->Width(), 20);
    QCOMPARE(p->Height(), 10);
    // (2, 5) lies inside the black column. (15, 5) lies outside it, where nothing was drawn, so
    // white is expected there.
    QCOMPARE(p->surface().Pixel(2, 5), Color(0));
    QCOMPARE(p->surface().Pixel(15, 5), Color(0xFFFFFF));
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
