// BinaryStream on real files: the byte layout of each value, the one-byte text
// length and its limit, and the failures that must surface as IOException.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/BinaryStream.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

using namespace glyphnote;

namespace {

// Returns the file's whole content, or the marker text when it cannot be opened, so a failed open
// shows as a mismatch instead of an empty array that could equal expected empty content.
QByteArray fileBytes(const FolderItem &file)
{
    QFile f(file.AbsolutePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Wraps the bytes in a read-only QBuffer and moves it into BinaryStream by unique_ptr, so the
// stream owns the buffer and read failures can be tested without any file.
BinaryStream memoryStream(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return BinaryStream(std::move(buffer));
}

} // namespace

class TestBinaryStream : public QObject
{
    Q_OBJECT

private slots:
    void writesBigEndianShortsBytesAndTexts();
    void readsBackWhatItWrote();
    void textOverOneByteLengthIsRefused();
    void readPastEndThrows_data();
    void readPastEndThrows();
    void openAndCreateFailures();
    void truncatedToUtf8Bytes_data();
    void truncatedToUtf8Bytes();
};

void TestBinaryStream::writesBigEndianShortsBytesAndTexts()
{
    QTemporaryDir dir;
    const FolderItemPtr file = FolderItem::fromPath(dir.filePath(QStringLiteral("a.bin")));
    const BinaryStreamPtr out = BinaryStream::Create(*file, false);
    out->WriteShort(0x1234);
    out->WriteShort(-2);
    out->WriteBoolean(true);
    out->WriteBoolean(false);
    out->WritePString(QString::fromUtf8("\xC3\xA9t\xC3\xA9")); // 5 UTF-8 bytes
    out->WritePString(QString());
    out->Close();
    // Expected 13 bytes: 0x1234 as 12 34 and -2 as FF FE (big-endian two's complement), true as
    // 01, false as 00, then the length byte 05 with the five text bytes, and a lone 00 for the
    // empty text.
    QCOMPARE(fileBytes(*file), QByteArray("\x12\x34\xFF\xFE\x01\x00\x05\xC3\xA9t\xC3\xA9\x00", 13));
}

void TestBinaryStream::readsBackWhatItWrote()
{
    QTemporaryDir dir;
    const FolderItemPtr file = FolderItem::fromPath(dir.filePath(QStringLiteral("a.bin")));
    const QString longest(kMaxPStringBytes, QLatin1Char('x'));
    {
        const BinaryStreamPtr out = BinaryStream::Create(*file, false);
        out->WriteShort(32767);
        out->WriteShort(-32768);
        out->WritePString(longest);
        out->WriteByte(7);
        out->Close();
    }
    const BinaryStreamPtr in = BinaryStream::Open(*file);
    // Two shorts of two bytes each, one length byte plus kMaxPStringBytes text bytes, and the
    // single byte 7.
    QCOMPARE(in->Length(), 2 + 2 + 1 + kMaxPStringBytes + 1);
    QCOMPARE(in->ReadShort(), std::int16_t(32767));
    QCOMPARE(in->ReadShort(), std::int16_t(-32768));
    QCOMPARE(in->ReadPString(), longest);
    // Only the byte 7 from WriteByte is left here, and reading it must reach the end.
    QVERIFY(!in->EndOfFile());
    QVERIFY(in->ReadBoolean()); // any non-zero byte is true
    QVERIFY(in->EndOfFile());

    // Create with overwrite replaces the content entirely.
    const BinaryStreamPtr again = BinaryStream::Create(*file, true);
    again->WriteBoolean(false);
    again->Close();
    // A single zero byte shows the older, longer content left nothing behind.
    QCOMPARE(fileBytes(*file), QByteArray(1, '\0'));
}

void TestBinaryStream::textOverOneByteLengthIsRefused()
{
    QTemporaryDir dir;
    const FolderItemPtr file = FolderItem::fromPath(dir.filePath(QStringLiteral("a.bin")));
    const BinaryStreamPtr out = BinaryStream::Create(*file, false);
    out->WriteByte(1);
    // 128 two-byte characters: 256 bytes, one too many.
    QVERIFY_THROWS_EXCEPTION(IOException, out->WritePString(QString(128, QChar(0xE9))));
    out->Close();
    // The refused text wrote neither its length byte nor any of its bytes: only the 01 written
    // before it is in the file.
    QCOMPARE(fileBytes(*file), QByteArray(1, '\x01'));
}

void TestBinaryStream::readPastEndThrows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // "what" picks the read to try: 0 ReadShort, 1 ReadBoolean, any other value ReadPString.
    QTest::addColumn<int>("what");
    QTest::newRow("short-of-one-byte") << QByteArray("\x01", 1) << 0;
    QTest::newRow("boolean-at-end") << QByteArray() << 1;
    // The length byte says 5 but only 3 bytes follow it.
    QTest::newRow("length-past-end") << QByteArray("\x05" "abc", 4) << 2;
    QTest::newRow("no-length-byte") << QByteArray() << 2;
}

void TestBinaryStream::readPastEndThrows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, what);
    BinaryStream in = memoryStream(bytes);
    switch (what) {
    case 0:
        QVERIFY_THROWS_EXCEPTION(IOException, in.ReadShort());
        break;
    case 1:
        QVERIFY_THROWS_EXCEPTION(IOException, in.ReadBoolean());
        break;
    default:
        QVERIFY_THROWS_EXCEPTION(IOException, in.ReadPString());
        break;
    }
}

void TestBinaryStream::openAndCreateFailures()
{
    QTemporaryDir dir;
    const FolderItemPtr missing = FolderItem::fromPath(dir.filePath(QStringLiteral("missing.bin")));
    // Open throws for a file that does not exist and, on the next line, for a folder.
    QVERIFY_THROWS_EXCEPTION(IOException, BinaryStream::Open(*missing));
    QVERIFY_THROWS_EXCEPTION(IOException, BinaryStream::Open(*FolderItem::fromPath(dir.path())));
    // Create throws on a folder even with overwrite, and when the parent folder no/ does not
    // exist.
    QVERIFY_THROWS_EXCEPTION(IOException, BinaryStream::Create(*FolderItem::fromPath(dir.path()), true));
    QVERIFY_THROWS_EXCEPTION(IOException, BinaryStream::Create(*FolderItem::fromPath(dir.filePath(QStringLiteral("no/x.bin"))), true));

    // Once the file exists, Create without overwrite must refuse it.
    BinaryStream::Create(*missing, false)->Close();
    QVERIFY_THROWS_EXCEPTION(IOException, BinaryStream::Create(*missing, false));

    // Writing to a stream opened for reading fails loudly.
    const BinaryStreamPtr readOnly = BinaryStream::Open(*missing);
    QVERIFY_THROWS_EXCEPTION(IOException, readOnly->WriteShort(1));
    readOnly->Close();
    // After Close the stream can no longer be read.
    QVERIFY_THROWS_EXCEPTION(IOException, readOnly->ReadShort());
}

void TestBinaryStream::truncatedToUtf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // outside the BMP: a surrogate pair, 4 bytes
    QTest::newRow("fits") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
    QTest::newRow("ascii-cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd");
    // "a" plus a two-byte character is 3 bytes; with 2 allowed the character is dropped whole
    // rather than cut into part of a sequence.
    QTest::newRow("two-byte-not-split") << QString::fromUtf8("a\xC3\xA9") << 2 << QStringLiteral("a");
    QTest::newRow("three-byte-not-split") << QString::fromUtf8("ab\xE2\x84\xA2") << 4 << QStringLiteral("ab");
    // 1 + 4 = 5 bytes; a limit of 4 drops both halves of the surrogate pair together, never
    // leaving a lone surrogate.
    QTest::newRow("pair-not-split") << (QStringLiteral("a") + clef) << 4 << QStringLiteral("a");
    QTest::newRow("pair-fits") << (QStringLiteral("a") + clef) << 5 << (QStringLiteral("a") + clef);
    QTest::newRow("empty") << QString() << 255 << QString();
}

void TestBinaryStream::truncatedToUtf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    const QString cut = glyphnote::truncatedToUtf8Bytes(text, maxBytes);
    QTEST(cut, "expected");
    // Checks on every row that the result really fits the limit, beyond matching the expected
    // text.
    QVERIFY(cut.toUtf8().size() <= maxBytes);
}

QTEST_GUILESS_MAIN(TestBinaryStream)
#include "tst_binarystream.moc"
