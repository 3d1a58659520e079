// The file-type registry: the program's picture types by name, extension
// matching as the open dialog and drops use it, and withdrawing on release.
#include <memory>

#include <QTest>

#include "framework/services/FileType.h"
#include "framework/services/FileTypeRegistry.h"
#include "framework/ui/OpenDialog.h"
#include "support/ScriptedDialogHost.h"

using namespace glyphnote;

namespace {

// Fills in a type and registers it in one step. The returned owner keeps the registration, and
// destroying the owner withdraws it, as cleanupTestCase checks.
std::unique_ptr<FileType> makeType(const QString &name, const QString &extensions, const QString &macType = {},
                                   const QString &macCreator = {})
{
    auto type = std::make_unique<FileType>();
    type->Name = name;
    type->Extensions = extensions;
    type->MacType = macType;
    type->MacCreator = macCreator;
    type->Register();
    return type;
}

} // namespace

class TestFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void registeredTypesKeepTheirValues();
    void pathsMatchByExtension_data();
    void pathsMatchByExtension();
    void dialogFiltersOfOneOrSeveralTypes();
    void openDialogFiltersByTypeName();
    void releasingWithdrawsOnlyItsOwnEntry();

private:
    std::unique_ptr<FileType> m_text, m_any, m_picTypes, m_quicktime, m_pictures;
};

void TestFileTypes::initTestCase()
{
    // The text type has only a Mac type and creator and no extensions, so it never matches by
    // extension.
    m_text = makeType(QStringLiteral("text"), QString(), QStringLiteral("TEXT"), QStringLiteral("R*ch"));
    m_any = makeType(QStringLiteral("Any"), QString());
    m_picTypes = makeType(QStringLiteral("PicTypesMac"), QStringLiteral(".bmp;.gif;.jpg;.pct;.png;.tga;.tif;.pdf"));
    m_quicktime = makeType(QStringLiteral("Quicktime Pictures"), QStringLiteral(".bmp;.gif;.jpg;.pct;.png;.tga;.tif"));
    m_pictures = makeType(QStringLiteral("Pictures"), QStringLiteral(".bmp;.gif;.jpg"));
}

void TestFileTypes::cleanupTestCase()
{
    m_text.reset();
    m_any.reset();
    m_picTypes.reset();
    m_quicktime.reset();
    m_pictures.reset();
    // Once every owner is destroyed, nothing may remain registered.
    QVERIFY(FileTypeRegistry::names().isEmpty());
}

void TestFileTypes::registeredTypesKeepTheirValues()
{
    // Names come back in case-sensitive code-point order. "text" therefore comes last, and
    // "PicTypesMac" comes before "Pictures" because 'T' sorts before 't'.
    QCOMPARE(FileTypeRegistry::names(),
             QStringList({"Any", "PicTypesMac", "Pictures", "Quicktime Pictures", "text"}));
    const auto text = FileTypeRegistry::find(QStringLiteral("text"));
    QVERIFY(text);
    // The registry entry keeps its own copies of the values given at registration.
    QCOMPARE(text->macType, QStringLiteral("TEXT"));
    QCOMPARE(text->macCreator, QStringLiteral("R*ch"));
    QVERIFY(text->extensions.isEmpty());
    QCOMPARE(FileTypeRegistry::extensionsOf(QStringLiteral("PicTypesMac")),
             QStringList({".bmp", ".gif", ".jpg", ".pct", ".png", ".tga", ".tif", ".pdf"}));
    // Lookup is case-sensitive, so the lower-cased name finds nothing.
    QVERIFY(!FileTypeRegistry::find(QStringLiteral("pictypesmac")));
}

void TestFileTypes::pathsMatchByExtension_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("matches");

    QTest::newRow("png") << "PicTypesMac" << "/tmp/a.png" << true;
    // Extensions match without regard to case.
    QTest::newRow("upper-case") << "PicTypesMac" << "/tmp/SCAN.JPG" << true;
    QTest::newRow("mixed-case") << "PicTypesMac" << "/tmp/scan.Pdf" << true;
    // Only the part after the last point counts, here ".tif".
    QTest::newRow("several-points") << "PicTypesMac" << "/tmp/letter.v2.final.tif" << true;
    // Only listed extensions match, and ".jpeg" is not ".jpg".
    QTest::newRow("jpeg-not-listed") << "PicTypesMac" << "/tmp/a.jpeg" << false;
    QTest::newRow("tiff-not-listed") << "PicTypesMac" << "/tmp/a.tiff" << false;
    QTest::newRow("pict-not-listed") << "PicTypesMac" << "/tmp/a.pict" << false;
    QTest::newRow("no-extension") << "PicTypesMac" << "/tmp/png" << false;
    // A name that is only ".png" has no extension to match.
    QTest::newRow("extension-only") << "PicTypesMac" << "/tmp/.png" << false;
    // Only the last path component is checked, so a folder named like a picture does not make its
    // contents match.
    QTest::newRow("folder-named-like-picture") << "PicTypesMac" << "/tmp/pics.png/notes" << false;
    QTest::newRow("pdf-outside-quicktime") << "Quicktime Pictures" << "/tmp/a.pdf" << false;
    QTest::newRow("tga-inside-quicktime") << "Quicktime Pictures" << "/tmp/a.tga" << true;
    QTest::newRow("png-outside-pictures") << "Pictures" << "/tmp/a.png" << false;
    QTest::newRow("type-without-extensions") << "Any" << "/tmp/a.png" << false;
    QTest::newRow("unknown-type") << "Sounds" << "/tmp/a.png" << false;
    QTest::newRow("no-type") << "" << "/tmp/a.png" << false;
    // The type list is split at semicolons, and a path matches when any listed type matches.
    // "text" having no extensions does not stop "Pictures" from matching.
    QTest::newRow("second-of-two-types") << "text;Pictures" << "/tmp/a.gif" << true;
}

void TestFileTypes::pathsMatchByExtension()
{
    QFETCH(QString, types);
    QFETCH(QString, path);
    QFETCH(bool, matches);
    QCOMPARE(FileTypeRegistry::matches(types, path), matches);
}

void TestFileTypes::dialogFiltersOfOneOrSeveralTypes()
{
    // Each extension becomes a "*.ext" pattern, in registration order.
    QCOMPARE(FileTypeRegistry::nameFiltersOf(QStringLiteral("Pictures")), QStringList({"*.bmp", "*.gif", "*.jpg"}));
    // Several names: their extensions once each, in order.
    QCOMPARE(FileTypeRegistry::nameFiltersOf(QStringLiteral("Pictures; PicTypesMac")),
             QStringList({"*.bmp", "*.gif", "*.jpg", "*.pct", "*.png", "*.tga", "*.tif", "*.pdf"}));
    // No extensions, an unknown name or no name: no filter, so a dialog shows every file.
    QVERIFY(FileTypeRegistry::nameFiltersOf(QStringLiteral("Any")).isEmpty());
    QVERIFY(FileTypeRegistry::nameFiltersOf(QStringLiteral("Sounds")).isEmpty());
    QVERIFY(FileTypeRegistry::nameFiltersOf(QString()).isEmpty());
    // Entries are tidied: blanks, case, a missing point, empty entries.
    QCOMPARE(FileTypeRegistry::splitExtensions(QStringLiteral(" .PNG;gif;;.;.Tif ")),
             QStringList({".png", ".gif", ".tif"}));
}

void TestFileTypes::openDialogFiltersByTypeName()
{
    ScriptedDialogScope dialogs;
    // The scripted host answers the open request with an empty path, and ShowModal is expected to
    // report that nothing was chosen.
    dialogs->answerOpenFile(QString());
    OpenDialog dialog;
    dialog.Filter = QStringLiteral("PicTypesMac");
    QVERIFY(!dialog.ShowModal());
    // Exactly one request reaches the host, and it carries the filters of the type named in
    // Filter.
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().at(0).nameFilters,
             QStringList({"*.bmp", "*.gif", "*.jpg", "*.pct", "*.png", "*.tga", "*.tif", "*.pdf"}));
}

void TestFileTypes::releasingWithdrawsOnlyItsOwnEntry()
{
    auto first = makeType(QStringLiteral("Scans"), QStringLiteral(".png"));
    QVERIFY(first->IsRegistered());
    // The registry holds the values of Register(); a later change waits for the next one.
    first->Extensions = QStringLiteral(".gif");
    // This still matches .png, because the registry holds the values copied at the earlier
    // Register().
    QVERIFY(FileTypeRegistry::matches(QStringLiteral("Scans"), QStringLiteral("a.png")));
    first->Register();
    // After Register() is called again, the registry holds ".gif".
    QVERIFY(FileTypeRegistry::matches(QStringLiteral("Scans"), QStringLiteral("a.gif")));

    // A second type under the same name replaces the first; releasing the first
    // then leaves the second in place.
    auto second = makeType(QStringLiteral("Scans"), QStringLiteral(".bmp"));
    QVERIFY(!first->IsRegistered());
    // Destroying the replaced first type must not remove the entry the second type now holds.
    first.reset();
    QVERIFY(second->IsRegistered());
    QVERIFY(FileTypeRegistry::matches(QStringLiteral("Scans"), QStringLiteral("a.bmp")));
    second.reset();
    // Releasing the current owner withdraws the name entirely.
    QVERIFY(!FileTypeRegistry::find(QStringLiteral("Scans")));
}

QTEST_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
