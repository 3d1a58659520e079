// Notices of changed installed fonts: a font copied into the per-user font
// folder (which does not exist when the watch starts) is reported once and shows
// up in the next family listing; removing it is reported too; the process's own
// activations raise nothing and survive the reload; a closed watch is silent.
// The per-user folders point into a temporary folder before fontconfig starts.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FontFixtures.h"
#include "framework/core/FolderItem.h"
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"
#include "plugins/fonts/ATSFontNotificationMBS.h"
#include "plugins/fonts/FontActivation.h"
#include "support/IteratedFamilies.h"

using namespace glyphnote;
using glyphnote::test::iteratedFamilies;
using glyphnote::test::renamedDejaVuSans;
using glyphnote::test::writeFile;

namespace {

constexpr int kNoticeTimeoutMs = 15000;

class CountingNotification : public ATSFontNotificationMBS
{
public:
    int changes = 0;

protected:
    void Event_Changed() override { ++changes; }
};

} // namespace

class TestFontNotification : public QObject
{
    Q_OBJECT

public:
    explicit TestFontNotification(const QString &dataHome)
        : m_userFonts(dataHome + "/fonts")
        , m_dataHome(dataHome)
    {
    }

private Q_SLOTS:
    void fontCopiedIntoUserFolderIsReportedAndListed();
    void ownActivationRaisesNothingAndSurvivesReload();
    void closedWatchIsSilentAndCreateReplacesTheWatch();

private:
    QString m_userFonts;
    QString m_dataHome;
};

void TestFontNotification::fontCopiedIntoUserFolderIsReportedAndListed()
{
    QVERIFY(!QFileInfo::exists(m_userFonts));
    CountingNotification watch;
    watch.setSettleTime(100);
    QSignalSpy changed(&watch, &ATSFontNotificationMBS::Changed);
    watch.Create(1);
    QVERIFY(watch.watchedFolders().contains(m_dataHome)); // waiting for fonts/ to appear
    QVERIFY(!iteratedFamilies().contains("Gnote Usrfn"));

    QVERIFY(writeFile(m_userFonts + "/Gnote-User.ttf", renamedDejaVuSans("Gnote Usrfn")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kNoticeTimeoutMs);
    QCOMPARE(watch.changes, 1);
    QVERIFY(iteratedFamilies().contains("Gnote Usrfn"));
    QVERIFY(watch.watchedFolders().contains(m_userFonts));

    QVERIFY(QFile::remove(m_userFonts + "/Gnote-User.ttf"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kNoticeTimeoutMs);
    QCOMPARE(watch.changes, 2);
    QVERIFY(!iteratedFamilies().contains("Gnote Usrfn"));
}

void TestFontNotification::ownActivationRaisesNothingAndSurvivesReload()
{
    CountingNotification watch;
    watch.setSettleTime(100);
    QSignalSpy changed(&watch, &ATSFontNotificationMBS::Changed);
    watch.Create(1);

    QTemporaryDir own;
    QVERIFY(writeFile(own.filePath("own.ttf"), renamedDejaVuSans("Gnote Ownfn")));
    std::int32_t handle = 0;
    QCOMPARE(ATSFontActivateFileMBS(FolderItem::fromPath(own.path()), true, 192, handle), 0);
    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
    QCOMPARE(ATSFontActivateFileMBS(FolderItem::fromPath(own.path()), true, 192, handle), 0);

    // A real change afterwards is the one and only notice.
    QVERIFY(writeFile(m_userFonts + "/Gnote-Other.ttf", renamedDejaVuSans("Gnote Othfn")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kNoticeTimeoutMs);
    QCOMPARE(watch.changes, 1);
    const QStringList names = iteratedFamilies();
    QVERIFY(names.contains("Gnote Othfn"));
    QVERIFY(names.contains("Gnote Ownfn")); // the activation outlives the reload

    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
    QVERIFY(QFile::remove(m_userFonts + "/Gnote-Other.ttf"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kNoticeTimeoutMs);
}

void TestFontNotification::closedWatchIsSilentAndCreateReplacesTheWatch()
{
    CountingNotification open;
    CountingNotification closed;
    open.setSettleTime(100);
    closed.setSettleTime(100);
    open.Create(1);
    open.Create(1); // the second Create ends the first watch: still one notice per change
    closed.Create(1);
    closed.Close();
    QVERIFY(!closed.isWatching());
    QVERIFY(closed.watchedFolders().isEmpty());

    QVERIFY(writeFile(m_userFonts + "/Gnote-Third.ttf", renamedDejaVuSans("Gnote Thdfn")));
    QTRY_COMPARE_WITH_TIMEOUT(open.changes, 1, kNoticeTimeoutMs);
    QCOMPARE(closed.changes, 0);
    QVERIFY(QFile::remove(m_userFonts + "/Gnote-Third.ttf"));
    QTRY_COMPARE_WITH_TIMEOUT(open.changes, 2, kNoticeTimeoutMs);
    QCOMPARE(closed.changes, 0);
}

int main(int argc, char **argv)
{
    // fontconfig reads the per-user font folder from XDG_DATA_HOME when it starts.
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    qputenv("XDG_CACHE_HOME", (dataHome.path() + "/cache").toUtf8());
    QGuiApplication app(argc, argv);
    TestFontNotification test(dataHome.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontnotification.moc"
