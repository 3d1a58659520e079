// The preferences file end to end: AppGlobals' block written by saveprefs and
// read by readprefs, on real files in a temporary home folder. Malformed files
// are written byte by byte and named after their fault.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"
#include "support/FileBytes.h"
#include "support/NoFileAccessOverride.h"
#include "support/PrefFields.h"
#include "support/TemporaryHome.h"

using namespace glyphnote;
namespace G = glyphnote::AppGlobals;
using glyphnote::test::pstr;
using glyphnote::test::short16;

namespace {

// One byte for gAutoReduce, 1 for true and 0 for false, as the tests expect saveprefs to store it.
QByteArray boolean(bool value)
{
    return QByteArray(1, value ? '\x01' : '\x00');
}

// The running day, for dates that must read back as "now".
constexpr int kNow = -1;

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFileKeepsEmptySettings();
    void writesTheDocumentedBytes();
    void everyFieldRoundTrips_data();
    void everyFieldRoundTrips();
    void savingTwiceGivesSameBytes();
    void shortAndMalformedFiles_data();
    void shortAndMalformedFiles();
    void noFolderStaysNoFolderWhenTheProgramMoves();
    void outOfRangeNumbersReadAsDefaults_data();
    void outOfRangeNumbersReadAsDefaults();
    void longCustomTextIsRefusedWhole_data();
    void longCustomTextIsRefusedWhole();
    void tooLongFolderPathFailsAndKeepsOldFile();
    void failedSaveInReadOnlyFolderKeepsOldFile();
    void dateInAnotherLocaleReadsAsNow();

private:
    QByteArray prefBytes() const;
    void writePrefBytes(const QByteArray &bytes) const;
    void setPreviousSettings() const;

    test::TemporaryHome m_home;
};

void TestPreferences::initTestCase()
{
    // The preferences folder lies in a temporary home: the user's own files are
    // never touched, and parallel test programs do not share a file.
    QVERIFY(m_home.isValid());
    m_home.activate();
    // Checked once at the start: if the file resolved outside the temporary home, every Delete in
    // init and every save would act on a real preferences file.
    QVERIFY(RegGlobals::getPrefFile()->AbsolutePath().startsWith(m_home.path()));
    QCOMPARE(RegGlobals::getPrefFile()->Name(), QStringLiteral("Glyphnote.pref"));
}

void TestPreferences::init()
{
    m_home.activate(); // a test may have moved the program
    // The expected date bytes, such as "3/5/24" for 5 March 2024, and the locale test assume en_US
    // as the starting default locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Every test starts from the defaults that noFileKeepsEmptySettings spells out: no folder,
    // false, no date, kind 0, empty text and threshold 0.
    G::resetToDefaults();
    // Removing the file makes each test begin as a first run; a test that wants a file writes one
    // with saveprefs or writePrefBytes.
    RegGlobals::getPrefFile()->Delete();
}

void TestPreferences::cleanup()
{
    G::resetToDefaults();
    QLocale::setDefault(QLocale::system());
    // Gives the owner full access to the preferences folder again, because
    // failedSaveInReadOnlyFolderKeepsOldFile leaves it read-only and the next init must still be
    // able to delete the file.
    QFile::setPermissions(RegGlobals::getPrefFile()->Parent()->AbsolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray TestPreferences::prefBytes() const
{
    return test::fileBytes(RegGlobals::getPrefFile()->AbsolutePath());
}

void TestPreferences::writePrefBytes(const QByteArray &bytes) const
{
    const FolderItemPtr file = RegGlobals::getPrefFile();
    // The folder is created if missing, so a malformed file can be written before any save has
    // run.
    QVERIFY(file->Parent()->CreateAsFolder());
    QFile f(file->AbsolutePath());
    // Truncate makes the file hold exactly these bytes, including the zero bytes of the empty-file
    // row.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Settings that differ from every value the fixtures hold, to see which fields a
// read replaced.
void TestPreferences::setPreviousSettings() const
{
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/previous"));
    G::gAutoReduce = true;
    // 2001-01-01 is no fixture's date; the "kept as before" case compares this very pointer, so a
    // read that rebuilt an equal date would still fail.
    G::gLastUpdateCheck = std::make_shared<Date>(2001, 1, 1);
    // Kind 9, threshold 99 and the texts "previous" and "/previous" are values no fixture stores,
    // so a field still holding one was not replaced by the read.
    G::gSampleType = 9;
    G::gSampleCustomText = QStringLiteral("previous");
    G::gMatchThreshold = 99;
}

void TestPreferences::noFileKeepsEmptySettings()
{
    // With no file, reading changes nothing, so the defaults set in init remain.
    RegGlobals::readprefs();
    QVERIFY(!G::gFontFolder);
    QVERIFY(!G::gAutoReduce);
    QVERIFY(!G::gLastUpdateCheck);
    QCOMPARE(G::gSampleType, 0);
    QCOMPARE(G::gSampleCustomText, QString());
    QCOMPARE(G::gMatchThreshold, 0);
    // Reading alone does not create the file.
    QVERIFY(!RegGlobals::getPrefFile()->Exists());

    // The first save creates the file (and a missing preferences folder).
    QDir(RegGlobals::getPrefFile()->Parent()->AbsolutePath()).removeRecursively();
    RegGlobals::saveprefs();
    QVERIFY(RegGlobals::getPrefFile()->Exists());
}

void TestPreferences::writesTheDocumentedBytes()
{
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/srv/fonts"));
    G::gAutoReduce = true;
    G::gLastUpdateCheck = std::make_shared<Date>(2024, 3, 5, 14, 30);
    G::gSampleType = 2;
    G::gSampleCustomText = QString::fromUtf8("Hamburgefonts \xC3\xA9");
    G::gMatchThreshold = 75;
    RegGlobals::saveprefs();
    // Field order: folder text, auto-reduce byte, date as month/day/two-digit-year text with no
    // time (the 14:30 is dropped), sample kind, custom text, threshold.
    QCOMPARE(prefBytes(), pstr("/srv/fonts") + boolean(true) + pstr("3/5/24") + short16(2)
                              + pstr("Hamburgefonts \xC3\xA9") + short16(75));

    // Without a folder, a date or a custom kind: empty texts, each a single 0 byte.
    G::resetToDefaults();
    // The custom text is written only for kind 2, so with kind 1 it is saved as empty text.
    G::gSampleCustomText = QStringLiteral("kept in memory only");
    G::gSampleType = 1;
    // A negative threshold is written as it stands; only reading turns it into 0, as the
    // negative-threshold row shows.
    G::gMatchThreshold = -5;
    RegGlobals::saveprefs();
    QCOMPARE(prefBytes(), pstr("") + boolean(false) + pstr("") + short16(1) + pstr("") + short16(-5));
}

void TestPreferences::everyFieldRoundTrips_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("autoReduce");
    QTest::addColumn<QDate>("lastCheck");
    QTest::addColumn<int>("sampleType");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<int>("threshold");
    // Differs from customText where the kind is not 2, because the custom text is then saved
    // empty.
    QTest::addColumn<QString>("customTextRead");

    QTest::newRow("all-set-custom") << "/home/u/My Fonts" << true << QDate(2024, 12, 31) << 2
                                    << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x84\xA2") << 80
                                    << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x84\xA2");
    QTest::newRow("custom-text-not-kept-for-pangram") << "/fonts" << false << QDate::currentDate() << 1
                                                      << "in memory" << 50 << "";
    QTest::newRow("custom-text-not-kept-for-alphabet") << "/fonts" << false << QDate::currentDate() << 0
                                                       << "in memory" << 0 << "";
    // An invalid QDate leaves gLastUpdateCheck unset, so the row checks that no date round-trips
    // as no date.
    QTest::newRow("no-date") << "/fonts" << true << QDate() << 2 << "x" << 1 << "x";
    // A leap day, an empty custom text for kind 2, and the highest accepted threshold.
    QTest::newRow("threshold-at-the-top") << "/fonts" << false << QDate(2000, 2, 29) << 2 << "" << 100 << "";
}

void TestPreferences::everyFieldRoundTrips()
{
    QFETCH(QString, folder);
    QFETCH(bool, autoReduce);
    QFETCH(QDate, lastCheck);
    QFETCH(int, sampleType);
    QFETCH(QString, customText);
    QFETCH(int, threshold);

    G::gFontFolder = FolderItem::fromPath(folder);
    G::gAutoReduce = autoReduce;
    if (lastCheck.isValid())
        G::gLastUpdateCheck = std::make_shared<Date>(lastCheck.year(), lastCheck.month(), lastCheck.day(), 9, 15);
    G::gSampleType = sampleType;
    G::gSampleCustomText = customText;
    G::gMatchThreshold = threshold;
    RegGlobals::saveprefs();

    // Overwrites every field with values no row holds, so each check below proves the read
    // replaced it.
    setPreviousSettings();
    RegGlobals::readprefs();
    QVERIFY(G::gFontFolder);
    QCOMPARE(G::gFontFolder->AbsolutePath(), folder);
    QCOMPARE(G::gAutoReduce, autoReduce);
    if (lastCheck.isValid()) {
        QVERIFY(G::gLastUpdateCheck);
        QCOMPARE(G::gLastUpdateCheck->dateTime().date(), lastCheck);
    } else {
        QVERIFY(!G::gLastUpdateCheck);
    }
    QCOMPARE(G::gSampleType, sampleType);
    QTEST(G::gSampleCustomText, "customTextRead");
    QCOMPARE(G::gMatchThreshold, threshold);
}

void TestPreferences::savingTwiceGivesSameBytes()
{
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/srv/fonts"));
    G::gLastUpdateCheck = std::make_shared<Date>();
    G::gSampleType = 2;
    G::gSampleCustomText = QStringLiteral("abc");
    RegGlobals::saveprefs();
    const QByteArray first = prefBytes();
    // Saving again with nothing changed must give identical bytes, so nothing in the block may
    // depend on the moment of saving.
    RegGlobals::saveprefs();
    QCOMPARE(prefBytes(), first);

    // No folder stays no folder through saves and reads; the application's
    // own folder, which stands for none, is saved as none.
    G::gFontFolder.reset();
    RegGlobals::saveprefs();
    const QByteArray none = prefBytes();
    // An empty text stands where the folder's path would be.
    QVERIFY(none.startsWith(pstr("")));
    RegGlobals::readprefs();
    QVERIFY(!G::gFontFolder);
    // The application's own folder must save the same bytes as no folder and read back as none.
    G::gFontFolder = SpecialFolder::ApplicationFolder();
    RegGlobals::saveprefs();
    QCOMPARE(prefBytes(), none);
    RegGlobals::readprefs();
    QVERIFY(!G::gFontFolder);
}

void TestPreferences::shortAndMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("folder");     // "": no font folder
    QTest::addColumn<bool>("autoReduce");
    QTest::addColumn<int>("lastCheck");      // 0: none, 1: kept as before, kNow, or yyyymmdd
    QTest::addColumn<int>("sampleType");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<int>("threshold");

    // The block's three parts in order; rows build truncated files by stopping after one of them
    // or inside a field.
    const QByteArray groupA = pstr("/fonts") + boolean(false);
    // In en_US this reads as 15 March 2024, the 20240315 the later rows expect.
    const QByteArray groupB = pstr("3/15/24");
    const QByteArray groupC = short16(2) + pstr("abc") + short16(70);
    const QString prev = QStringLiteral("previous");
    const QString prevFolder = QStringLiteral("/previous");

    QTest::newRow("complete") << groupA + groupB + groupC << "/fonts" << false << 20240315 << 2 << "abc" << 70;
    // An empty file changes nothing: every column holds the previous value.
    QTest::newRow("empty-file") << QByteArray() << prevFolder << true << 1 << 9 << prev << 99;
    QTest::newRow("group-a-only") << groupA << "/fonts" << false << 1 << 9 << prev << 99;
    QTest::newRow("groups-a-b") << groupA + groupB << "/fonts" << false << 20240315 << 9 << prev << 99;
    // An empty folder text clears the previous /previous folder, and the boolean after it is still
    // read.
    QTest::newRow("empty-folder-text") << pstr("") + boolean(true) << "" << true << 1 << 9 << prev << 99;
    // What older versions saved for no folder: the application's own folder.
    QTest::newRow("application-folder-path") << pstr(SpecialFolder::ApplicationFolder()->AbsolutePath().toUtf8()) + boolean(true)
                                             << "" << true << 1 << 9 << prev << 99;
    // A relative path and, in the next row, a path whose bytes are not valid UTF-8 both read as no
    // folder, yet the boolean after them is still taken.
    QTest::newRow("folder-path-not-absolute") << pstr("Glyphnote\nfonts\n") + boolean(false) << "" << false << 1 << 9 << prev << 99;
    QTest::newRow("folder-path-not-utf8") << pstr("/fonts\xff\xfe") + boolean(false) << "" << false << 1 << 9 << prev << 99;
    // An empty date text clears the date, while text that does not parse as a date reads as the
    // current time (kNow).
    QTest::newRow("empty-date-text") << groupA + pstr("") + groupC << "/fonts" << false << 0 << 2 << "abc" << 70;
    QTest::newRow("unparsable-date") << groupA + pstr("someday") + groupC << "/fonts" << false << kNow << 2 << "abc" << 70;
    // Per the row names, a field whose length runs past the data, or that is cut off, stops the
    // read: that field and all later ones keep their previous values, while fields read whole
    // before it are kept.
    QTest::newRow("length-past-end") << QByteArray("\x20/fon", 5) << prevFolder << true << 1 << 9 << prev << 99;
    QTest::newRow("truncated-after-folder") << pstr("/fonts") << "/fonts" << true << 1 << 9 << prev << 99;
    QTest::newRow("date-length-past-end") << groupA + QByteArray("\x09" "3/1", 4) << "/fonts" << false << 1 << 9 << prev << 99;
    // A single byte cannot hold the sample kind, so the kind stays 9 although the date before it
    // was replaced.
    QTest::newRow("truncated-inside-kind") << groupA + groupB + QByteArray(1, '\0') << "/fonts" << false << 20240315 << 9
                                           << prev << 99;
    // Kind 2 is taken, but the custom text's length runs past the data, so the text and threshold
    // stay previous.
    QTest::newRow("custom-length-past-end") << groupA + groupB + short16(2) + QByteArray("\x10" "ab", 3) << "/fonts" << false
                                            << 20240315 << 2 << prev << 99;
    // Kind 1 and its empty custom text are read; the one-byte threshold is short, so 99 stays.
    QTest::newRow("truncated-inside-threshold") << groupA + groupB + short16(1) + pstr("") + QByteArray(1, '\x01') << "/fonts"
                                                << false << 20240315 << 1 << "" << 99;
    // A boolean byte of 0x7F reads as false rather than stopping the read; the date stays previous
    // only because nothing follows.
    QTest::newRow("boolean-neither-0-nor-1") << pstr("/fonts") + QByteArray(1, '\x7F') << "/fonts" << false << 1 << 9 << prev << 99;
    // An out-of-range number becomes 0 without stopping the read: the custom text "abc" and
    // threshold 70 after it are still taken, even with kind 0.
    QTest::newRow("sample-kind-out-of-range") << groupA + groupB + short16(3) + pstr("abc") + short16(70) << "/fonts" << false
                                              << 20240315 << 0 << "abc" << 70;
    // 101 and, in the next row, -1 lie outside 0 to 100 and read as 0.
    QTest::newRow("threshold-above-100") << groupA + groupB + short16(2) + pstr("abc") + short16(101) << "/fonts" << false
                                         << 20240315 << 2 << "abc" << 0;
    QTest::newRow("negative-threshold") << groupA + groupB + short16(2) + pstr("abc") + short16(-1) << "/fonts" << false
                                        << 20240315 << 2 << "abc" << 0;
    // Bytes after the threshold are left unread.
    QTest::newRow("bytes-after-block-ignored") << groupA + groupB + groupC + QByteArray("junk") << "/fonts" << false
                                               << 20240315 << 2 << "abc" << 70;
}

void TestPreferences::shortAndMalformedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, folder);
    QFETCH(int, lastCheck);
    writePrefBytes(bytes);
    setPreviousSettings();
    // Kept so the "as before" case can check that the read left this same object in place.
    const DatePtr previousDate = G::gLastUpdateCheck;
    // Taken before reading, so a date set to the current time inside readprefs must lie between
    // this and the time checked afterwards.
    const QDateTime before = QDateTime::currentDateTime();

    RegGlobals::readprefs();

    if (folder.isEmpty()) {
        // On failure the message shows the folder that was read unexpectedly.
        QVERIFY2(!G::gFontFolder, G::gFontFolder ? qPrintable(G::gFontFolder->AbsolutePath()) : "");
    } else {
        QVERIFY(G::gFontFolder);
        QCOMPARE(G::gFontFolder->AbsolutePath(), folder);
    }
    QTEST(G::gAutoReduce, "autoReduce");
    // lastCheck is 0, 1, kNow or a yyyymmdd date; 20240315 splits below into 2024, 3 and 15.
    switch (lastCheck) {
    case 0:
        QVERIFY(!G::gLastUpdateCheck);
        break;
    case 1:
        QCOMPARE(G::gLastUpdateCheck, previousDate);
        break;
    case kNow:
        QVERIFY(G::gLastUpdateCheck);
        QVERIFY(G::gLastUpdateCheck->dateTime() >= before.addSecs(-1));
        QVERIFY(G::gLastUpdateCheck->dateTime() <= QDateTime::currentDateTime());
        break;
    default:
        QVERIFY(G::gLastUpdateCheck);
        QCOMPARE(G::gLastUpdateCheck->dateTime().date(), QDate(lastCheck / 10000, lastCheck / 100 % 100, lastCheck % 100));
    }
    QTEST(int(G::gSampleType), "sampleType");
    QTEST(G::gSampleCustomText, "customText");
    QTEST(int(G::gMatchThreshold), "threshold");
}

void TestPreferences::noFolderStaysNoFolderWhenTheProgramMoves()
{
    // Never set: an empty path and no date, so the weekly check is due.
    writePrefBytes(pstr("") + boolean(false));
    // Two install folders; the program moves from the first to the second to show that no stored
    // folder follows it.
    QTemporaryDir first;
    QTemporaryDir second;
    setExecutableFileForTesting(first.filePath(QStringLiteral("Glyphnote")));

    // The first copy starts, reads, checks for updates and saves.
    RegGlobals::readprefs();
    QVERIFY(!G::gFontFolder);
    G::gLastUpdateCheck = std::make_shared<Date>();
    RegGlobals::saveprefs();
    // The save still writes empty folder text, not the first copy's folder.
    QVERIFY(prefBytes().startsWith(pstr("") + boolean(false)));

    // A copy elsewhere, with the first one gone, still has no font folder.
    QVERIFY(first.remove());
    setExecutableFileForTesting(second.filePath(QStringLiteral("Glyphnote")));
    // Reset so that whatever the read leaves can come only from the file.
    G::resetToDefaults();
    RegGlobals::readprefs();
    QVERIFY(!G::gFontFolder);

    // A file that already names the first copy's folder keeps naming it: a
    // stored path is the folder it names, wherever the program is.
    writePrefBytes(pstr(first.path().toUtf8()) + boolean(false));
    RegGlobals::readprefs();
    QVERIFY(G::gFontFolder);
    QCOMPARE(G::gFontFolder->AbsolutePath(), first.path());
}

void TestPreferences::outOfRangeNumbersReadAsDefaults_data()
{
    QTest::addColumn<int>("sampleType");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("sampleTypeRead");
    QTest::addColumn<int>("thresholdRead");
    QTest::newRow("low-ends") << 0 << 0 << 0 << 0;
    QTest::newRow("high-ends") << 2 << 100 << 2 << 100;
    // 3 and 101 are one past the top of the ranges 0 to 2 and 0 to 100; both read as 0.
    QTest::newRow("just-past-the-ends") << 3 << 101 << 0 << 0;
    QTest::newRow("negative") << -1 << -1 << 0 << 0;
    // 70000 and 40000 lie past what the row name calls 16 bits, and each must read as 0.
    QTest::newRow("past-16-bits") << 70000 << 40000 << 0 << 0;
    // Wrapped into 16 bits these would read as a valid kind 2 and threshold 100.
    QTest::newRow("wrap-would-give-valid-values") << 65538 << 65636 << 0 << 0;
}

void TestPreferences::outOfRangeNumbersReadAsDefaults()
{
    QFETCH(int, sampleType);
    QFETCH(int, threshold);
    G::gSampleType = sampleType;
    G::gMatchThreshold = threshold;
    // Stored after the sample kind; it comes back only for kind 2, since only then is it saved.
    G::gSampleCustomText = QStringLiteral("next field intact");
    RegGlobals::saveprefs();
    G::resetToDefaults();
    RegGlobals::readprefs();
    QTEST(int(G::gSampleType), "sampleTypeRead");
    QTEST(int(G::gMatchThreshold), "thresholdRead");
    QCOMPARE(G::gSampleCustomText, sampleType == 2 ? QStringLiteral("next field intact") : QString());
}

void TestPreferences::longCustomTextIsRefusedWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Line %1 of the custom sample text").arg(i, 2, 10, QLatin1Char('0'));
    // 255 bytes is the longest custom text accepted; one byte more is refused.
    QTest::newRow("255-bytes") << QString(255, QLatin1Char('x')) << true;
    QTest::newRow("256-bytes") << QString(256, QLatin1Char('x')) << false;
    // 127 two-byte characters and one more byte: 255 bytes in 128 characters.
    QTest::newRow("two-byte-characters-to-255") << QString(127, QChar(0xE9)) + QLatin1Char('x') << true;
    // 127 × 2 + 3 = 257 bytes in only 128 characters: the limit counts UTF-8 bytes, not
    // characters.
    QTest::newRow("three-byte-character-past-255") << QString(127, QChar(0xE9)) + QChar(0x2122) << false;
    QTest::newRow("forty-lines") << lines.join(QLatin1Char('\n')) << false;
}

void TestPreferences::longCustomTextIsRefusedWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    G::gMatchThreshold = 10;
    RegGlobals::saveprefs();
    // A first file with threshold 10, compared against after a refused save.
    const QByteArray old = prefBytes();

    G::gSampleType = 2;
    G::gSampleCustomText = text;
    // A new threshold that must not reach the file when the save is refused.
    G::gMatchThreshold = 42;
    if (fits) {
        RegGlobals::saveprefs();
        G::resetToDefaults();
        RegGlobals::readprefs();
        QCOMPARE(G::gSampleCustomText, text);
        QCOMPARE(G::gMatchThreshold, 42);
        return;
    }
    // The refusal is an IOException whose message gives the UTF-8 byte count (256 for the
    // 256-bytes row) and the limit of 255.
    try {
        RegGlobals::saveprefs();
        QFAIL("a custom text over 255 bytes was saved");
    } catch (const IOException &e) {
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(message.contains(QStringLiteral("custom sample text is %1 bytes long").arg(text.toUtf8().size())),
                 e.what());
        QVERIFY2(message.contains(QLatin1String("at most 255")), e.what());
    }
    // Refused whole: the file still holds threshold 10, not the new fields that come before the
    // custom text.
    QCOMPARE(prefBytes(), old);
    QCOMPARE(G::gSampleCustomText, text); // the setting in memory is left whole

    // Not saved for the alphabet or the pangram, so no reason to refuse.
    G::gSampleType = 1;
    RegGlobals::saveprefs();
    G::resetToDefaults();
    RegGlobals::readprefs();
    QCOMPARE(G::gSampleType, 1);
    QCOMPARE(G::gMatchThreshold, 42);
}

void TestPreferences::tooLongFolderPathFailsAndKeepsOldFile()
{
    G::gMatchThreshold = 10;
    RegGlobals::saveprefs();
    const QByteArray old = prefBytes();

    // A 301-byte path: one slash and 300 letters.
    G::gFontFolder = FolderItem::fromPath(QStringLiteral("/") + QString(300, QLatin1Char('f')));
    G::gMatchThreshold = 20;
    try {
        RegGlobals::saveprefs();
        QFAIL("saving a 300-byte folder path succeeded");
    } catch (const IOException &e) {
        // The message names the field that failed.
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("font folder")), e.what());
    }
    // The old file is unchanged, and no other file is left beside it after the failed save.
    QCOMPARE(prefBytes(), old);
    QCOMPARE(QDir(RegGlobals::getPrefFile()->Parent()->AbsolutePath()).entryList(QDir::Files), QStringList{"Glyphnote.pref"});
}

void TestPreferences::failedSaveInReadOnlyFolderKeepsOldFile()
{
    G::gMatchThreshold = 10;
    RegGlobals::saveprefs();
    const QByteArray old = prefBytes();
    const QString folder = RegGlobals::getPrefFile()->Parent()->AbsolutePath();
    // The folder's permission bits hold for this thread even as root.
    const test::NoFileAccessOverride asAUser;
    if (!asAUser.isActive())
        QSKIP("the permission bits cannot be made to hold for this thread");
    // The owner may read and enter the folder but not write in it, so the file can be neither
    // created nor replaced there.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    G::gMatchThreshold = 20;
    // The save fails with an IOException, and the file still holds threshold 10.
    QVERIFY_THROWS_EXCEPTION(IOException, RegGlobals::saveprefs());
    QCOMPARE(prefBytes(), old);
}

void TestPreferences::dateInAnotherLocaleReadsAsNow()
{
    // Saved with a US short date, read after the user switched to German dates.
    G::gLastUpdateCheck = std::make_shared<Date>(2024, 3, 15);
    RegGlobals::saveprefs();
    // The expected result is the current time, as in the unparsable-date row, not 15 March 2024.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    G::resetToDefaults();
    const QDateTime before = QDateTime::currentDateTime();
    RegGlobals::readprefs();
    QVERIFY(G::gLastUpdateCheck);
    // Only a lower bound is needed: a read of 15 March 2024 would fail it.
    QVERIFY(G::gLastUpdateCheck->dateTime() >= before.addSecs(-1));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
