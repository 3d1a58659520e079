// Damaged preferences files and a preferences folder that refuses the save.
// A file cut at every byte of a complete block keeps exactly the fields it
// holds whole; absurd numbers read as their defaults, broken texts as they are
// while they still fit, and all save again; random bytes give settings the
// dialog could have made; a save into a read-only or full folder fails with
// IOException and leaves the old file as it was.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"
#include "robustness/RefusingFolder.h"
#include "support/FileBytes.h"
#include "support/PrefFields.h"
#include "support/TemporaryHome.h"

using namespace glyphnote;
namespace G = glyphnote::AppGlobals;
using glyphnote::test::pstr;
using glyphnote::test::short16;

namespace {

// The fields of a block, in file order, with the bytes each one takes.
enum Field { FontFolder, AutoReduce, LastCheck, SampleKind, CustomText, Threshold, FieldCount };
// Indexed by Field and used only to name data rows, so its order must match the enum and
// completeBlock.
const char *const kFieldNames[] = {"font-folder", "auto-reduce", "last-check", "sample-kind", "custom-text", "threshold"};

// Each field's bytes are kept apart so that a cut offset can be mapped to the fields that lie
// wholly before it; bytes() joins them in file order.
struct Block
{
    QList<QByteArray> fields;
    QByteArray bytes() const { return fields.join(); }
};

Block completeBlock()
{
    // The values the test expects back: folder /srv/fonts, auto-reduce byte 1, date 3/15/24 read
    // as 2024-03-15, sample kind 2, the custom text and threshold 70.
    return Block{{pstr("/srv/fonts"), QByteArray(1, '\x01'), pstr("3/15/24"), short16(2), pstr("Sphinx of black quartz"),
                  short16(70)}};
}

// Which fields hold a new value after reading the first cut bytes of block.
QList<bool> wholeFieldsIn(const Block &block, qsizetype cut)
{
    // A field counts as whole when its end offset is at most cut; for example, fields of 3 and 1
    // bytes with cut 3 give {true, false}.
    QList<bool> whole;
    qsizetype end = 0;
    for (const QByteArray &field : block.fields) {
        end += field.size();
        whole << (end <= cut);
    }
    return whole;
}

} // namespace

class TestHostilePrefs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyCutKeepsTheWholeFields_data();
    void everyCutKeepsTheWholeFields();
    void oddContentReadsAndSavesAgain_data();
    void oddContentReadsAndSavesAgain();
    void randomBytesGiveSettingsTheDialogCouldMake_data();
    void randomBytesGiveSettingsTheDialogCouldMake();
    void aFolderInPlaceOfTheFileIsAnIOException();
    void saveIntoRefusingFolderKeepsTheOldFile_data();
    void saveIntoRefusingFolderKeepsTheOldFile();

private:
    QString prefPath() const { return RegGlobals::getPrefFile()->AbsolutePath(); }
    QByteArray prefBytes() const;
    void writePrefBytes(const QByteArray &bytes) const;
    void setPreviousSettings() const;

    test::TemporaryHome m_home;
};

void TestHostilePrefs::initTestCase()
{
    // Before anything starts a thread: the refusing folders need a private
    // mount namespace, which a threaded process cannot enter.
    RefusingFolder::unavailableReason();
    QVERIFY(m_home.isValid());
    m_home.activate();
    // Guards that every case reads and writes preferences only inside the temporary home.
    QVERIFY(prefPath().startsWith(m_home.path()));
}

void TestHostilePrefs::init()
{
    // A fixed default locale makes each case read the same on any host; cleanup restores the
    // system locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    G::resetToDefaults();
    QVERIFY(RegGlobals::getPrefFile()->Parent()->CreateAsFolder());
    // Each case starts with the preferences folder present and no file in it.
    QFile::remove(prefPath());
}

void TestHostilePrefs::cleanup()
{
    G::resetToDefaults();
    QLocale::setDefault(QLocale::system());
}

QByteArray TestHostilePrefs::prefBytes() const
{
    return test::fileBytes(prefPath());
}

void TestHostilePrefs::writePrefBytes(const QByteArray &bytes) const
{
    // Truncate makes a shorter cut fully replace the longer file an earlier row wrote.
    QFile f(prefPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Values that differ from every fixture, to see which fields a read replaced.
void TestHostilePrefs::setPreviousSettings() const
{
    // Every value differs from completeBlock (false against 1, 2001 against 2024, 9 against 2, 99
    // against 70), so each field shows whether the read replaced it.
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/previous"));
    G::gAutoReduce = false;
    G::gLastUpdateCheck = std::make_shared<Date>(2001, 1, 1);
    G::gSampleType = 9;
    G::gSampleCustomText = QStringLiteral("previous");
    G::gMatchThreshold = 99;
}

// One row per byte offset: "cut-before-x" at a field's start and "cut-inside-x-after-i" i bytes
// into it. A 3-byte field starting at offset 10 gives cuts 10, 11 and 12; "complete" ends the list
// at the total length.
void TestHostilePrefs::everyCutKeepsTheWholeFields_data()
{
    QTest::addColumn<int>("cut");
    const Block block = completeBlock();
    qsizetype start = 0;
    for (int f = 0; f < FieldCount; ++f) {
        for (qsizetype i = 0; i < block.fields[f].size(); ++i) {
            const QByteArray name = QByteArray(i == 0 ? "cut-before-" : "cut-inside-") + kFieldNames[f]
                + (i == 0 ? QByteArray() : "-after-" + QByteArray::number(i));
            QTest::newRow(name.constData()) << int(start + i);
        }
        start += block.fields[f].size();
    }
    QTest::newRow("complete") << int(start);
}

void TestHostilePrefs::everyCutKeepsTheWholeFields()
{
    QFETCH(int, cut);
    const Block block = completeBlock();
    writePrefBytes(block.bytes().left(cut));
    // Set after the file is written and before the read, so any field not read keeps its sentinel.
    setPreviousSettings();
    RegGlobals::readprefs();

    const QList<bool> whole = wholeFieldsIn(block, cut);
    QCOMPARE(G::gFontFolder->AbsolutePath(), whole[FontFolder] ? QStringLiteral("/srv/fonts") : QStringLiteral("/previous"));
    // The previous value is false and the block holds 1, so the expected value equals whether the
    // field was whole.
    QCOMPARE(G::gAutoReduce, whole[AutoReduce]);
    QVERIFY(G::gLastUpdateCheck);
    QCOMPARE(G::gLastUpdateCheck->dateTime().date(), whole[LastCheck] ? QDate(2024, 3, 15) : QDate(2001, 1, 1));
    QCOMPARE(G::gSampleType, whole[SampleKind] ? 2 : 9);
    QCOMPARE(G::gSampleCustomText, whole[CustomText] ? QStringLiteral("Sphinx of black quartz") : QStringLiteral("previous"));
    QCOMPARE(G::gMatchThreshold, whole[Threshold] ? 70 : 99);
    QCOMPARE(prefBytes(), block.bytes().left(cut)); // reading never writes
}

void TestHostilePrefs::oddContentReadsAndSavesAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("threshold");

    // The fields ahead of the sample kind, taken from the complete block but with auto-reduce 0.
    const QByteArray head = pstr("/srv/fonts") + QByteArray(1, '\x00') + pstr("3/15/24");
    // The kind and threshold lie outside their ranges, so both read as 0 and the text is empty.
    QTest::newRow("kind-and-threshold-at-the-low-end")
        << head + short16(-32768) + pstr("") + short16(-32768) << 0 << "" << 0;
    QTest::newRow("kind-and-threshold-at-the-high-end")
        << head + short16(32767) + pstr("") + short16(32767) << 0 << "" << 0;
    // Kind 1 is in range and kept, while 250 is over 100 and reads as 0.
    QTest::newRow("threshold-above-100") << head + short16(1) + pstr("") + short16(250) << 1 << "" << 0;
    QTest::newRow("negative-threshold") << head + short16(1) + pstr("") + short16(-1) << 1 << "" << 0;
    // Each invalid byte (\xff, \xfe and the lone trailing \xc3) becomes one U+FFFD, giving three
    // replacement characters.
    QTest::newRow("invalid-utf8-custom-text")
        << head + short16(2) + pstr("ab\xff\xfe" "cd\xc3") + short16(5) << 2 << QStringLiteral("ab\uFFFD\uFFFDcd\uFFFD") << 5;
    QTest::newRow("nul-bytes-in-custom-text")
        << head + short16(2) + pstr(QByteArray("a\0b", 3)) + short16(5) << 2 << QString::fromUtf8("a\0b", 3) << 5;
    // 255 plain bytes read as they are and save again unchanged.
    QTest::newRow("custom-text-of-255-bytes")
        << head + short16(2) + pstr(QByteArray(255, 'x')) + short16(5) << 2 << QString(255, QLatin1Char('x')) << 5;
    // 85 broken bytes read as 85 replacement characters, which take 255 bytes
    // again: the saved text fits exactly.
    QTest::newRow("255-bytes-of-replacement-characters")
        << head + short16(2) + pstr(QByteArray(85, '\xff')) + short16(5) << 2 << QString(85, QChar(0xFFFD)) << 5;
    // One more would no longer fit when saved: the text reads as empty.
    QTest::newRow("replacement-characters-past-255-bytes")
        << head + short16(2) + pstr(QByteArray(86, '\xff')) + short16(5) << 2 << QString() << 5;
}

void TestHostilePrefs::oddContentReadsAndSavesAgain()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, threshold);

    writePrefBytes(bytes);
    RegGlobals::readprefs();
    QCOMPARE(G::gSampleType, kind);
    QCOMPARE(G::gSampleCustomText, text);
    QCOMPARE(G::gMatchThreshold, threshold);

    // The read values are saved, the globals are cleared, and the file is read again. The custom
    // text is expected back only for kind 2, and the untouched folder field must survive the round
    // trip too.
    RegGlobals::saveprefs();
    G::resetToDefaults();
    RegGlobals::readprefs();
    QCOMPARE(G::gSampleType, kind);
    QCOMPARE(G::gSampleCustomText, kind == 2 ? text : QString());
    QCOMPARE(G::gMatchThreshold, threshold);
    QCOMPARE(G::gFontFolder->AbsolutePath(), QStringLiteral("/srv/fonts"));
}

void TestHostilePrefs::randomBytesGiveSettingsTheDialogCouldMake_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds 1 to 40 keep each row reproducible.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("300-random-bytes-seed-%1").arg(seed))) << seed;
}

void TestHostilePrefs::randomBytesGiveSettingsTheDialogCouldMake()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QByteArray bytes(300, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    writePrefBytes(bytes);
    RegGlobals::readprefs();

    // A folder only from bytes that spell an absolute path, never garbage
    // taken as a name inside the program's folder.
    if (G::gFontFolder)
        QVERIFY2(bytes.size() > 1 && bytes.at(1) == '/', qPrintable(G::gFontFolder->AbsolutePath()));
    // These ranges are what the dialog can produce: kind 0 to 2, threshold 0 to 100, and text of
    // at most 255 UTF-8 bytes.
    QVERIFY(G::gSampleType >= 0 && G::gSampleType <= 2);
    QVERIFY(G::gMatchThreshold >= 0 && G::gMatchThreshold <= 100);
    QVERIFY(G::gSampleCustomText.toUtf8().size() <= 255);

    // What was read saves, and reads back the same.
    const FolderItemPtr folder = G::gFontFolder;
    const bool autoReduce = G::gAutoReduce;
    const std::int32_t kind = G::gSampleType;
    const QString text = G::gSampleCustomText;
    const std::int32_t threshold = G::gMatchThreshold;
    RegGlobals::saveprefs();
    G::resetToDefaults();
    RegGlobals::readprefs();
    // Folders are compared by path because a fresh read makes a new object; a missing folder
    // compares as an empty string.
    QCOMPARE(G::gFontFolder ? G::gFontFolder->AbsolutePath() : QString(), folder ? folder->AbsolutePath() : QString());
    QCOMPARE(G::gAutoReduce, autoReduce);
    QCOMPARE(G::gSampleType, kind);
    QCOMPARE(G::gSampleCustomText, kind == 2 ? text : QString());
    QCOMPARE(G::gMatchThreshold, threshold);
}

void TestHostilePrefs::aFolderInPlaceOfTheFileIsAnIOException()
{
    // A directory at the file's own path makes the read fail to open it.
    QVERIFY(QDir().mkpath(prefPath()));
    setPreviousSettings();
    try {
        RegGlobals::readprefs();
        QFAIL("reading a folder as the preferences file succeeded");
    } catch (const IOException &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(prefPath()), e.what());
    }
    // The failed read must leave the previous settings as they were.
    QCOMPARE(G::gMatchThreshold, 99);
    // init only removes files, so the directory must go here or every later case would fail.
    QVERIFY(QDir().rmdir(prefPath()));
}

void TestHostilePrefs::saveIntoRefusingFolderKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("read-only-file-system") << false;
    QTest::newRow("full-file-system") << true;
}

void TestHostilePrefs::saveIntoRefusingFolderKeepsTheOldFile()
{
    QFETCH(bool, full);
    const RefusingFolder::Kind kind = full ? RefusingFolder::Kind::Full : RefusingFolder::Kind::ReadOnly;
    // Skips with the reason, for example when the process lacks the right to mount.
    if (const QString reason = RefusingFolder::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    // The tmpfs covers the preferences folder itself, which init left existing and empty, as the
    // constructor requires.
    const QString folder = RegGlobals::getPrefFile()->Parent()->AbsolutePath();
    G::gMatchThreshold = 10;
    G::gLastUpdateCheck = std::make_shared<Date>(2024, 3, 15);
    QByteArray old;
    // prepare runs on the fresh tmpfs before it refuses, so the old file holds threshold 10 and
    // its bytes are kept for comparison.
    const RefusingFolder refusing(folder, kind, [&](const QString &) {
        RegGlobals::saveprefs();
        old = prefBytes();
    });
    if (!refusing.mounted())
        QSKIP(qPrintable(refusing.error()));
    QVERIFY2(refusing.error().isEmpty(), qPrintable(refusing.error()));
    // The old file must have been saved with content before the fault.
    QVERIFY(!old.isEmpty() && old != "<missing>");

    G::gMatchThreshold = 20;
    G::gSampleType = 2;
    G::gSampleCustomText = QString(200, QLatin1Char('t')); // more than fits the last page
    try {
        RegGlobals::saveprefs();
        QFAIL("saving into a refusing folder succeeded");
    } catch (const IOException &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("Glyphnote.pref")), e.what());
    }
    QCOMPARE(prefBytes(), old);
    QStringList expected{QStringLiteral("Glyphnote.pref")};
    // A full folder also holds the filler; with the default case-insensitive name order, "filler"
    // sorts before "Glyphnote.pref".
    if (full)
        expected.prepend(RefusingFolder::fillerName());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected); // no half-written file left

    G::resetToDefaults();
    // The read gives 10 from the old file, not the 20 the failed save tried to write.
    RegGlobals::readprefs();
    QCOMPARE(G::gMatchThreshold, 10);
}

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestHostilePrefs)
#include "tst_hostileprefs.moc"
