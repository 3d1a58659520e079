// FolderItem, GetFolderItem and the well-known folders, on real files in a
// temporary folder.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"

using namespace glyphnote;

class TestFolderItem : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test folders, which preferencesFollowsStandardPaths
    // relies on.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Passes empty text to both overrides after every test; applicationFolderIsExecutableFolder
    // expects the real executable paths before it sets its own.
    void cleanup()
    {
        setApplicationFolderForTesting(QString());
        setExecutableFileForTesting(QString());
    }

    void pathsAreNormalised_data();
    void pathsAreNormalised();
    void childParentAndName();
    void existsDirectoryAndDelete();
    void createAsFolderMakesParents();
    void getFolderItemResolvesAgainstApplicationFolder();
    void applicationFolderIsExecutableFolder();
    void preferencesFollowsStandardPaths();
};

void TestFolderItem::pathsAreNormalised_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("absolute");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/tmp/a/b.txt" << "/tmp/a/b.txt" << "b.txt";
    QTest::newRow("trailing-slash") << "/tmp/a/" << "/tmp/a" << "a";
    // The .. is resolved in the path text alone; the folders need not exist.
    QTest::newRow("dot-dot") << "/tmp/a/../b" << "/tmp/b" << "b";
    // The root keeps "/" as both its path and its name.
    QTest::newRow("root") << "/" << "/" << "/";
    QTest::newRow("non-ascii") << QString::fromUtf8("/tmp/Schrift\xC3\xA4rten") << QString::fromUtf8("/tmp/Schrift\xC3\xA4rten")
                               << QString::fromUtf8("Schrift\xC3\xA4rten");
}

void TestFolderItem::pathsAreNormalised()
{
    QFETCH(QString, given);
    const FolderItemPtr item = FolderItem::fromPath(given);
    QTEST(item->AbsolutePath(), "absolute");
    QTEST(item->Name(), "name");
}

void TestFolderItem::childParentAndName()
{
    const FolderItemPtr folder = FolderItem::fromPath(QStringLiteral("/tmp/fonts"));
    const FolderItemPtr child = folder->Child(QStringLiteral("My Font.ttf"));
    QCOMPARE(child->AbsolutePath(), QStringLiteral("/tmp/fonts/My Font.ttf"));
    QCOMPARE(child->Parent()->AbsolutePath(), folder->AbsolutePath());
    // A name starting with a slash is still joined as a child, not taken as an absolute path.
    QCOMPARE(folder->Child(QStringLiteral("/etc"))->AbsolutePath(), QStringLiteral("/tmp/fonts/etc"));
    // An empty child name yields a null pointer.
    QVERIFY(!folder->Child(QString()));
    QVERIFY(!FolderItem::fromPath(QStringLiteral("/"))->Parent());
}

void TestFolderItem::existsDirectoryAndDelete()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FolderItemPtr folder = FolderItem::fromPath(dir.path());
    QVERIFY(folder->Exists());
    QVERIFY(folder->Directory());

    const FolderItemPtr file = folder->Child(QStringLiteral("x.bin"));
    QVERIFY(!file->Exists());
    QVERIFY(!file->Delete()); // nothing there: reported, not thrown
    QFile f(file->AbsolutePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    QVERIFY(file->Exists());
    QVERIFY(!file->Directory());
    // Length counts bytes: "abc" is 3.
    QCOMPARE(file->Length(), 3);

    // A folder that still holds a file is not removed.
    QVERIFY(!folder->Delete());
    QVERIFY(file->Delete());
    QVERIFY(!file->Exists());
}

void TestFolderItem::createAsFolderMakesParents()
{
    QTemporaryDir dir;
    const FolderItemPtr deep = FolderItem::fromPath(dir.path())->Child(QStringLiteral("a"))->Child(QStringLiteral("b"));
    // Both missing levels, a and b, are made by the one call.
    QVERIFY(deep->CreateAsFolder());
    QVERIFY(deep->Directory());
    QVERIFY(deep->CreateAsFolder()); // already there
    // Delete removes only the empty b; a stays until the temporary folder is removed with its
    // content.
    QVERIFY(deep->Delete());
    QVERIFY(!deep->Exists());
}

void TestFolderItem::getFolderItemResolvesAgainstApplicationFolder()
{
    QTemporaryDir dir;
    setApplicationFolderForTesting(dir.path());
    // Empty text names the application folder itself, a relative name is joined to it, and an
    // absolute path is kept as given.
    QCOMPARE(GetFolderItem(QString())->AbsolutePath(), dir.path());
    QCOMPARE(GetFolderItem(QStringLiteral("BadFonts.txt"))->AbsolutePath(), dir.path() + QStringLiteral("/BadFonts.txt"));
    QCOMPARE(GetFolderItem(QStringLiteral("/usr/share"))->AbsolutePath(), QStringLiteral("/usr/share"));
}

void TestFolderItem::applicationFolderIsExecutableFolder()
{
    // With no override, both follow QCoreApplication.
    QCOMPARE(SpecialFolder::ExecutableFile()->AbsolutePath(), QCoreApplication::applicationFilePath());
    QCOMPARE(SpecialFolder::ApplicationFolder()->AbsolutePath(), QCoreApplication::applicationDirPath());
    QCOMPARE(GetFolderItem(QString())->AbsolutePath(), QCoreApplication::applicationDirPath());

    // An overridden executable moves the application folder with it.
    setExecutableFileForTesting(QStringLiteral("/opt/glyph/Glyphnote.app"));
    QCOMPARE(SpecialFolder::ExecutableFile()->Name(), QStringLiteral("Glyphnote.app"));
    // ApplicationFolder becomes the parent of the overridden executable path, here /opt/glyph.
    QCOMPARE(SpecialFolder::ApplicationFolder()->AbsolutePath(), QStringLiteral("/opt/glyph"));
}

void TestFolderItem::preferencesFollowsStandardPaths()
{
    // Test mode redirects the configuration folder away from the user's own.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Guards the comparison below: without test mode it would be made against the user's real
    // configuration folder.
    QVERIFY(expected.contains(QStringLiteral(".qttest")));
    QCOMPARE(SpecialFolder::Preferences()->AbsolutePath(), FolderItem::fromPath(expected)->AbsolutePath());
}

QTEST_GUILESS_MAIN(TestFolderItem)
#include "tst_folderitem.moc"
