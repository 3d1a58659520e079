// TextInputStream and TextOutputStream on real files: line ends, UTF-8, append,
// and the failures that must be reported rather than ignored.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/TextInputStream.h"
#include "framework/core/TextOutputStream.h"

using namespace glyphnote;

namespace {

// Always writes in.txt in the given folder; a fixture that cannot be written ends the whole test
// run through qFatal.
FolderItemPtr writeBytes(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const FolderItemPtr file = FolderItem::fromPath(dir.filePath(QStringLiteral("in.txt")));
    QFile f(file->AbsolutePath());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return file;
}

QStringList readLines(const FolderItem &file)
{
    QStringList lines;
    const TextInputStreamPtr in = TextInputStream::Open(file);
    // Reads until EndOfFile, so an empty file yields no lines at all rather than one empty line.
    while (!in->EndOfFile())
        lines << in->ReadLine();
    in->Close();
    return lines;
}

} // namespace

class TestTextStreams : public QObject
{
    Q_OBJECT

private slots:
    void readLineAcceptsEveryLineEnd_data();
    void readLineAcceptsEveryLineEnd();
    void readPastEndGivesEmptyText();
    void writeThenReadRoundTrips();
    void appendAddsAfterExistingText();
    void createEmptiesExistingFile();
    void failuresThrow();
};

void TestTextStreams::readLineAcceptsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList two{QStringLiteral("Arial"), QStringLiteral("Times")};
    QTest::newRow("lf") << QByteArray("Arial\nTimes\n") << two;
    QTest::newRow("crlf") << QByteArray("Arial\r\nTimes\r\n") << two;
    // A bare CR ends a line too.
    QTest::newRow("cr") << QByteArray("Arial\rTimes\r") << two;
    // The last line counts even without a line end.
    QTest::newRow("no-final-end") << QByteArray("Arial\nTimes") << two;
    // CRLF is one line end and the lone CR after it a second, giving the empty middle line.
    QTest::newRow("mixed-with-empty-line") << QByteArray("Arial\r\n\rTimes\n")
                                           << QStringList{QStringLiteral("Arial"), QString(), QStringLiteral("Times")};
    // The UTF-8 byte order mark is dropped, not read into the first line.
    QTest::newRow("byte-order-mark") << QByteArray("\xEF\xBB\xBF" "Arial\nTimes\n") << two;
    QTest::newRow("utf8") << QByteArray("Caf\xC3\xA9 Sans\n") << QStringList{QString::fromUtf8("Caf\xC3\xA9 Sans")};
    QTest::newRow("empty-file") << QByteArray() << QStringList();
}

void TestTextStreams::readLineAcceptsEveryLineEnd()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QTEST(readLines(*writeBytes(dir, bytes)), "lines");
}

void TestTextStreams::readPastEndGivesEmptyText()
{
    QTemporaryDir dir;
    const TextInputStreamPtr in = TextInputStream::Open(*writeBytes(dir, "only\n"));
    QCOMPARE(in->ReadLine(), QStringLiteral("only"));
    QVERIFY(in->EndOfFile());
    // Reading past the end gives empty text, not an exception, and the stream stays at end of
    // file.
    QCOMPARE(in->ReadLine(), QString());
    QVERIFY(in->EndOfFile());
}

void TestTextStreams::writeThenReadRoundTrips()
{
    QTemporaryDir dir;
    const FolderItemPtr file = FolderItem::fromPath(dir.filePath(QStringLiteral("out.txt")));
    const QStringList lines{QString::fromUtf8("\xE2\x84\xA2 Mark"), QString(), QStringLiteral("Zapf Dingbats")};
    const TextOutputStreamPtr out = TextOutputStream::Create(*file);
    for (const QString &line : lines)
        out->WriteLine(line);
    out->Close();

    QFile raw(file->AbsolutePath());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Each WriteLine adds LF only, in UTF-8 with no byte order mark; the empty line becomes a bare
    // LF.
    QCOMPARE(raw.readAll(), QByteArray("\xE2\x84\xA2 Mark\n\nZapf Dingbats\n"));
    QCOMPARE(readLines(*file), lines);
    // ReadAll gives the whole text, its final line end included.
    QCOMPARE(TextInputStream::Open(*file)->ReadAll(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestTextStreams::appendAddsAfterExistingText()
{
    QTemporaryDir dir;
    const FolderItemPtr missing = FolderItem::fromPath(dir.filePath(QStringLiteral("BadFonts.txt")));
    // This stream is only destroyed, never closed; the test expects its line in the file anyway,
    // and Append to have created the missing file.
    TextOutputStream::Append(*missing)->WriteLine(QStringLiteral("First"));
    const TextOutputStreamPtr out = TextOutputStream::Append(*missing);
    out->WriteLine(QStringLiteral("Second"));
    out->Close();
    QCOMPARE(readLines(*missing), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
}

void TestTextStreams::createEmptiesExistingFile()
{
    QTemporaryDir dir;
    const FolderItemPtr file = writeBytes(dir, "old line\nanother\n");
    const TextOutputStreamPtr out = TextOutputStream::Create(*file);
    // Write adds no line end, and the two old lines must be gone entirely.
    out->Write(QStringLiteral("new"));
    out->Close();
    QCOMPARE(readLines(*file), QStringList{QStringLiteral("new")});
}

void TestTextStreams::failuresThrow()
{
    QTemporaryDir dir;
    const FolderItemPtr missing = FolderItem::fromPath(dir.filePath(QStringLiteral("missing.txt")));
    // Opening a missing file, or on the next line a folder, for reading throws.
    QVERIFY_THROWS_EXCEPTION(IOException, TextInputStream::Open(*missing));
    QVERIFY_THROWS_EXCEPTION(IOException, TextInputStream::Open(*FolderItem::fromPath(dir.path())));
    const FolderItemPtr inMissingFolder = FolderItem::fromPath(dir.filePath(QStringLiteral("no/such/file.txt")));
    // Create throws when the folders no/such/ do not exist, and Append throws on a folder.
    QVERIFY_THROWS_EXCEPTION(IOException, TextOutputStream::Create(*inMissingFolder));
    QVERIFY_THROWS_EXCEPTION(IOException, TextOutputStream::Append(*FolderItem::fromPath(dir.path())));

    // A full device makes the write fail, and Close says so.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        const TextOutputStreamPtr out = TextOutputStream::Append(*FolderItem::fromPath(QStringLiteral("/dev/full")));
        // The exception may come from WriteLine or from Close when buffered bytes reach the
        // device; the block passes if either throws.
        QVERIFY_THROWS_EXCEPTION(IOException, {
            out->WriteLine(QString(8192, QLatin1Char('x')));
            out->Close();
        });
    }
}

QTEST_GUILESS_MAIN(TestTextStreams)
#include "tst_textstreams.moc"
