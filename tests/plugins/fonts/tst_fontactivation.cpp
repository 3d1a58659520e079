// Activating a folder of fonts for this process: which files count, subfolders,
// damaged fonts, and deactivation of exactly one set.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "FontFixtures.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Graphics.h"
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"
#include "plugins/fonts/FontActivation.h"
#include "support/IteratedFamilies.h"

using namespace glyphnote;
using glyphnote::test::iteratedFamilies;
using glyphnote::test::writeFile;

namespace {

// Returns the first 16 bytes, which covers every signature tested, or an empty array when the file
// cannot be opened.
QByteArray head(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

// Draws text in family and counts the ink, so a damaged font is really used.
int inkDrawnIn(const QString &family, const QString &text)
{
    PicturePtr p = NewPicture(200, 100, 32);
    p->graphics().TextFont = family;
    p->graphics().TextSize = 60;
    p->graphics().DrawString(text, 0, 70);
    // Counts pixels whose colour bits are exactly zero, ignoring alpha. Grey antialiased edges do
    // not count.
    int ink = 0;
    const QImage &image = p->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    return ink;
}

FolderItemPtr folder(const QString &path)
{
    return FolderItem::fromPath(path);
}

} // namespace

class TestFontActivation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontFilesAreRecognisedByContent_data();
    void fontFilesAreRecognisedByContent();
    void subfoldersOnlyWithTheirOption();
    void activatingOneFontFile();
    void damagedAndForeignFilesNeverBreakActivation();
    void deactivationRemovesExactlyThatSet();
    void unusableFolderGivesMinusOne_data();
    void unusableFolderGivesMinusOne();
};

void TestFontActivation::fontFilesAreRecognisedByContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("isFont");
    // These three rows read real installed files, so recognition is tried on genuine headers as
    // well as on hand-made prefixes.
    QTest::newRow("TrueType") << head(glyphnote::test::installedFontFile("DejaVu Sans")) << true;
    QTest::newRow("OpenType CFF") << head("/usr/share/fonts/opentype/urw-base35/C059-Roman.otf") << true;
    QTest::newRow("Type 1 text") << head("/usr/share/fonts/type1/urw-base35/C059-Roman.t1") << true;
    QTest::newRow("Type 1 binary") << QByteArray("\x80\x01\x10\x00", 4) << true;
    QTest::newRow("collection") << QByteArray("ttcf\x00\x01\x00\x00", 8) << true;
    QTest::newRow("WOFF2") << QByteArray("wOF2\x00\x01", 6) << true;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << false;
    QTest::newRow("gzip") << QByteArray("\x1f\x8b\x08\x00", 4) << false;
    QTest::newRow("text") << QByteArray("Hello, fonts") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Two bytes of the TrueType signature are too few to count as a font.
    QTest::newRow("short TrueType prefix") << QByteArray("\x00\x01", 2) << false;
}

void TestFontActivation::fontFilesAreRecognisedByContent()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, isFont);
    QCOMPARE(FontActivation::looksLikeFontFile(head), isFont);
}

void TestFontActivation::subfoldersOnlyWithTheirOption()
{
    QTemporaryDir dir;
    // Each family name has 11 characters, the length of "DejaVu Sans", as renamedDejaVuSans
    // requires.
    QVERIFY(writeFile(dir.filePath("top.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Topfn")));
    QVERIFY(writeFile(dir.filePath("sub/deeper/inner.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Infnt")));

    std::int32_t flat = 0;
    // Without the subfolder flag only top.ttf may be activated, and the nested font must stay
    // unlisted.
    QCOMPARE(ATSFontActivateFileMBS(folder(dir.path()), true, kActivateNoNotify, flat), 0);
    QStringList names = iteratedFamilies();
    QVERIFY(names.contains("Gnote Topfn"));
    QVERIFY(!names.contains("Gnote Infnt"));
    QCOMPARE(ATSFontDeactivateMBS(flat, kActivateNoNotify), 0);

    std::int32_t deep = 0;
    QCOMPARE(ATSFontActivateFileMBS(folder(dir.path()), true, kActivateSubfolders | kActivateNoNotify, deep), 0);
    // A new activation must get a new, positive handle, not reuse the one just deactivated.
    QVERIFY(deep != flat && deep > 0);
    QCOMPARE(FontActivation::fontCount(deep), 2);
    names = iteratedFamilies();
    QVERIFY(names.contains("Gnote Topfn"));
    QVERIFY(names.contains("Gnote Infnt"));
    // More than 100 black pixels shows that the nested font is really drawn with, not just listed.
    QVERIFY(inkDrawnIn("Gnote Infnt", "Ag") > 100);
    QCOMPARE(ATSFontDeactivateMBS(deep, kActivateNoNotify), 0);
    QVERIFY(!iteratedFamilies().contains("Gnote Infnt"));
}

void TestFontActivation::activatingOneFontFile()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("single.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Singl")));
    std::int32_t handle = 0;
    // A path to a single file is accepted where a folder is expected, and activates that file.
    QCOMPARE(ATSFontActivateFileMBS(folder(dir.filePath("single.ttf")), true, 192, handle), 0);
    QVERIFY(iteratedFamilies().contains("Gnote Singl"));
    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
    QVERIFY(!iteratedFamilies().contains("Gnote Singl"));
}

void TestFontActivation::damagedAndForeignFilesNeverBreakActivation()
{
    // Each damaged font carries its own family name, so whatever the loader
    // accepts is drawn with on its own: that drawing must not crash either.
    struct Damaged
    {
        const char *file;
        QByteArray family;
        // A plain function pointer, which the capture-free lambdas below convert to. This lets one
        // table hold both the named damage functions and the tag-bound ones.
        QByteArray (*damage)(const QByteArray &);
    };
    const Damaged damaged[] = {
        {"truncated-after-table-directory.ttf", "Gnote Brka1", glyphnote::test::truncatedAfterTableDirectory},
        {"truncated-halfway.ttf", "Gnote Brka2", glyphnote::test::truncatedHalfway},
        {"tables-zeroed.ttf", "Gnote Brka3", glyphnote::test::tablesZeroed},
        {"glyphs-scrambled.ttf", "Gnote Brka4", [](const QByteArray &f) { return glyphnote::test::tableScrambled(f, "glyf"); }},
        {"glyph-index-scrambled.ttf", "Gnote Brka5", [](const QByteArray &f) { return glyphnote::test::tableScrambled(f, "loca"); }},
        {"character-map-scrambled.ttf", "Gnote Brka6", [](const QByteArray &f) { return glyphnote::test::tableScrambled(f, "cmap"); }},
        {"metrics-zeroed.ttf", "Gnote Brka7", [](const QByteArray &f) { return glyphnote::test::tableZeroed(f, "hmtx"); }},
        {"header-zeroed.ttf", "Gnote Brka8", [](const QByteArray &f) { return glyphnote::test::tableZeroed(f, "head"); }},
    };
    QTemporaryDir dir;
    for (const Damaged &font : damaged)
        QVERIFY(writeFile(dir.filePath(font.file), font.damage(glyphnote::test::renamedDejaVuSans(font.family))));
    QVERIFY(writeFile(dir.filePath("noise-with-font-signature.ttf"), glyphnote::test::garbageWithFontMagic(40000)));
    QVERIFY(writeFile(dir.filePath("empty.ttf"), QByteArray()));
    QVERIFY(writeFile(dir.filePath("readme.txt"), "not a font\n"));
    QVERIFY(writeFile(dir.filePath("picture.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)));
    // The one good font lies in sub, and the test expects it listed after the broken files at the
    // top have been met.
    QVERIFY(writeFile(dir.filePath("sub/good.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Brokn")));
    // The link makes sub/loop lead back to the top folder, so a walk that follows it unchecked
    // would never end.
    QVERIFY(QFile::link(dir.path(), dir.filePath("sub/loop"))); // a link back up: no endless walk

    std::int32_t handle = 0;
    // Activation must still succeed and return a positive handle, despite the damaged, empty and
    // foreign files beside the good one.
    QCOMPARE(ATSFontActivateFileMBS(folder(dir.path()), true, 192, handle), 0);
    QVERIFY(handle > 0);
    const QStringList names = iteratedFamilies();
    QVERIFY(names.contains("Gnote Brokn"));
    QVERIFY(inkDrawnIn("Gnote Brokn", "Ag") > 100);
    int accepted = 0;
    for (const Damaged &font : damaged) {
        if (names.contains(QLatin1String(font.family))) {
            ++accepted;
            // The ink count is ignored: only that drawing with the damaged font returns matters
            // here.
            inkDrawnIn(QLatin1String(font.family), QStringLiteral("Ag@%\u00e9")); // ink or none: the font's matter
        }
    }
    QVERIFY2(accepted > 0, "no damaged font got past the loader: the drawing path went untried");
    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
}

void TestFontActivation::deactivationRemovesExactlyThatSet()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(writeFile(first.filePath("a.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Seta1")));
    QVERIFY(writeFile(second.filePath("b.ttf"), glyphnote::test::renamedDejaVuSans("Gnote Setb1")));
    std::int32_t a = 0;
    std::int32_t b = 0;
    QCOMPARE(ATSFontActivateFileMBS(folder(first.path()), true, 192, a), 0);
    QCOMPARE(ATSFontActivateFileMBS(folder(second.path()), true, 192, b), 0);
    // Two folders activated one after the other must get distinct handles, so each can be removed
    // alone.
    QVERIFY(a != b);

    QCOMPARE(ATSFontDeactivateMBS(a, 128), 0);
    QStringList names = iteratedFamilies();
    QVERIFY(!names.contains("Gnote Seta1"));
    QVERIFY(names.contains("Gnote Setb1"));
    // A handle deactivates only once. A second call with it gives -1, and so does handle 0.
    QCOMPARE(ATSFontDeactivateMBS(a, 128), -1); // already gone

    QCOMPARE(ATSFontDeactivateMBS(b, 128), 0);
    QVERIFY(!iteratedFamilies().contains("Gnote Setb1"));
    QCOMPARE(ATSFontDeactivateMBS(0, 128), -1);
}

void TestFontActivation::unusableFolderGivesMinusOne_data()
{
    QTest::addColumn<bool>("nil");
    QTest::addColumn<QString>("path");
    QTest::newRow("nil folder") << true << QString();
    QTest::newRow("missing folder") << false << "/nonexistent/glyphnote/fonts";
}

void TestFontActivation::unusableFolderGivesMinusOne()
{
    QFETCH(bool, nil);
    QFETCH(QString, path);
    // The handle is set to a marker value to show that a failed activation leaves it untouched.
    std::int32_t handle = 4711;
    QCOMPARE(ATSFontActivateFileMBS(nil ? nullptr : folder(path), true, 192, handle), -1);
    QCOMPARE(handle, 4711);

    QTemporaryDir empty;
    // An empty folder is not an error. It gives a set with no fonts, which still deactivates with
    // 0.
    QCOMPARE(ATSFontActivateFileMBS(folder(empty.path()), true, 192, handle), 0);
    QCOMPARE(FontActivation::fontCount(handle), 0);
    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
}

QTEST_MAIN(TestFontActivation)
#include "tst_fontactivation.moc"
