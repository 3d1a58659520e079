// The program's own five file types as start-up registers them, and their
// withdrawal on release.
#include <QTest>

#include "app/FileTypes.h"
#include "framework/services/FileTypeRegistry.h"

using namespace glyphnote;

class TestProgramFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every data row and every test function, so each one begins without
    // the types that the one before it registered.
    void cleanup() { FileTypes::release(); }
    void registeredValues_data();
    void registeredValues();
    void releaseWithdrawsThem();
};

void TestProgramFileTypes::registeredValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extensions");
    QTest::addColumn<QString>("macType");
    QTest::addColumn<QString>("macCreator");
    QTest::newRow("text") << "text" << "" << "TEXT" << "R*ch";
    QTest::newRow("Any") << "Any" << "" << "" << "";
    // The picture lists nest: "Pictures" is the first three extensions of "Quicktime Pictures",
    // which is "PicTypesMac" without ".pdf".
    QTest::newRow("PicTypesMac") << "PicTypesMac" << ".bmp;.gif;.jpg;.pct;.png;.tga;.tif;.pdf" << "" << "";
    QTest::newRow("Quicktime Pictures") << "Quicktime Pictures" << ".bmp;.gif;.jpg;.pct;.png;.tga;.tif" << "" << "";
    QTest::newRow("Pictures") << "Pictures" << ".bmp;.gif;.jpg" << "" << "";
}

void TestProgramFileTypes::registeredValues()
{
    QFETCH(QString, name);
    QFETCH(QString, extensions);
    QFETCH(QString, macType);
    QFETCH(QString, macCreator);
    FileTypes::_Initialize();
    // The expected list is in code-point order, where lowercase "text" comes after the capitalised
    // names; every row checks all five are present.
    QCOMPARE(FileTypeRegistry::names(),
             QStringList({"Any", "PicTypesMac", "Pictures", "Quicktime Pictures", "text"}));
    const auto entry = FileTypeRegistry::find(name);
    // This stops the row before the member comparisons can dereference an empty result.
    QVERIFY(entry);
    QCOMPARE(entry->name, name);
    QCOMPARE(entry->extensions, extensions);
    QCOMPARE(entry->macType, macType);
    QCOMPARE(entry->macCreator, macCreator);
}

void TestProgramFileTypes::releaseWithdrawsThem()
{
    FileTypes::_Initialize();
    FileTypes::release();
    QVERIFY(FileTypeRegistry::names().isEmpty());
    // Release clears the program's own handle on the type as well as the registry's entries.
    QVERIFY(!FileTypes::pPicTypesMac);
}

QTEST_GUILESS_MAIN(TestProgramFileTypes)
#include "tst_programfiletypes.moc"
