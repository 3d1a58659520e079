// The folders a test runs in (in-own-folders.sh, named by ctest): a home,
// configuration, data, cache and runtime folder inside the build, under the
// test's own name, emptied before every run. The preferences that tests keep
// in Qt's test mode and the program's hand-over socket land there, so neither
// another test of this build nor a test of another build running at the same
// time meets them.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/DocumentHandOver.h"

using namespace glyphnote;

namespace {

const QString kFolder = QStringLiteral(GLYPHNOTE_TEST_FOLDER);

QString variable(const char *name)
{
    return QDir::cleanPath(qEnvironmentVariable(name));
}

bool inside(const QString &path, const QString &folder)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

} // namespace

class TstTestFolders : public QObject
{
    Q_OBJECT

private slots:
    void ownFolderEmptiedForEachRun_data();
    void ownFolderEmptiedForEachRun();
    void runtimeFolderIsPrivateAndTaken();
    void preferencesAndHandOverStayInside();
};

void TstTestFolders::ownFolderEmptiedForEachRun_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        QTest::newRow(name) << QByteArray(name);
}

void TstTestFolders::ownFolderEmptiedForEachRun()
{
    QFETCH(QByteArray, name);
    const QString path = variable(name.constData());
    QVERIFY2(inside(path, kFolder), qPrintable(name + " is " + path));
    QVERIFY(QFileInfo(path).isDir());

    // Left for the next run, which must not find it.
    QFile left(QDir(path).filePath(QStringLiteral("left-by-an-earlier-run")));
    QVERIFY2(!left.exists(), "the folder was not emptied before this run");
    QVERIFY(left.open(QIODevice::WriteOnly));
}

void TstTestFolders::runtimeFolderIsPrivateAndTaken()
{
    const QString runtime = variable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    QCOMPARE(info.ownerId(), uint(::getuid()));
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                   | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    // Qt would fall back to a folder shared by every process of the user.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), runtime);
}

void TstTestFolders::preferencesAndHandOverStayInside()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString testModePreferences = SpecialFolder::Preferences()->AbsolutePath();
    QStandardPaths::setTestModeEnabled(false);
    QVERIFY2(inside(testModePreferences, variable("HOME")), qPrintable(testModePreferences));
    QCOMPARE(QDir::cleanPath(SpecialFolder::Preferences()->AbsolutePath()), variable("XDG_CONFIG_HOME"));

    const QString handOver = DocumentHandOver::serverPathFor(QStringLiteral("Glyphnote"));
    QVERIFY2(inside(handOver, variable("XDG_RUNTIME_DIR")), qPrintable(handOver));
}

QTEST_MAIN(TstTestFolders)
#include "tst_testfolders.moc"
