// The pure parts of RegGlobals: the preferences file's name, lastIndexOf and the
// version numbers of the update check.
#include <QStandardPaths>
#include <QTest>

#include "app/settings/RegGlobals.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"

using namespace glyphnote;

class TestRegGlobals : public QObject
{
    Q_OBJECT

private slots:
    // Qt's test mode moves standard locations, such as the preferences folder, away from the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Clears the executable path set by getPrefFileIsInPreferencesFolder so later tests do not see
    // it.
    void cleanup() { setExecutableFileForTesting(QString()); }

    void lastIndexOf_data();
    void lastIndexOf();
    void prefFileName_data();
    void prefFileName();
    void getPrefFileIsInPreferencesFolder();
    void vers2num_data();
    void vers2num();
    void versionsOrder_data();
    void versionsOrder();
};

void TestRegGlobals::lastIndexOf_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("position");
    // Positions count from 1 and 0 means not found: the dot in "Glyphnote.app" is the tenth
    // character.
    QTest::newRow("one-dot") << "Glyphnote.app" << "." << 10;
    QTest::newRow("last-of-several") << "a.b.c" << "." << 4;
    QTest::newRow("none") << "Glyphnote" << "." << 0;
    QTest::newRow("at-start") << ".hidden" << "." << 1;
    QTest::newRow("at-end") << "name." << "." << 5;
    // The last "bc" starts at the fifth character.
    QTest::newRow("longer-sub") << "abcabc" << "bc" << 5;
    QTest::newRow("sub-longer-than-s") << "ab" << "abc" << 0;
    QTest::newRow("empty-s") << "" << "." << 0;
}

void TestRegGlobals::lastIndexOf()
{
    QFETCH(QString, s);
    QFETCH(QString, sub);
    QTEST(int(RegGlobals::lastIndexOf(s, sub)), "position");
}

void TestRegGlobals::prefFileName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("preferences");
    QTest::newRow("bundle-name") << "Glyphnote.app" << "Glyphnote.pref";
    QTest::newRow("plain-name") << "Glyphnote" << "Glyphnote.pref";
    QTest::newRow("ends-in-dot") << "name." << "name.pref";
    // Only the part after the last dot is replaced, so "Glyphnote.1.2" keeps "Glyphnote.1"; a name
    // with no dot gains ".pref".
    QTest::newRow("several-dots") << "Glyphnote.1.2" << "Glyphnote.1.pref";
}

void TestRegGlobals::prefFileName()
{
    QFETCH(QString, application);
    QTEST(RegGlobals::prefFileName(application), "preferences");
}

void TestRegGlobals::getPrefFileIsInPreferencesFolder()
{
    setExecutableFileForTesting(QStringLiteral("/opt/glyphnote/Glyphnote"));
    const FolderItemPtr file = RegGlobals::getPrefFile();
    QCOMPARE(file->Name(), QStringLiteral("Glyphnote.pref"));
    // The file lies in the Preferences special folder, not beside the program under /opt.
    QCOMPARE(file->Parent()->AbsolutePath(), SpecialFolder::Preferences()->AbsolutePath());
}

void TestRegGlobals::vers2num_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<float>("number");
    // Each part weighs a thousandth of the one before: 1 + 2/1000 + 3/1000000 = 1.002003.
    QTest::newRow("three-parts") << "1.2.3" << 1.002003f;
    QTest::newRow("two-parts") << "1.2" << 1.002f;
    QTest::newRow("zero-third-part") << "1.2.0" << 1.002f;
    QTest::newRow("whole") << "2.0" << 2.0f;
    QTest::newRow("one-part") << "1" << 1.0f;
    // A minor part of 10 gives 1.010, so 1.10 sorts after 1.9 (1.009).
    QTest::newRow("two-digit-part") << "1.10.0" << 1.01f;
    QTest::newRow("line-break-after-last") << "1.2.4\n" << 1.002004f;
    // A third part of 1000 does not add 0.001; it reads the same as 100.
    QTest::newRow("part-of-1000-runs-on") << "1.2.1000" << 1.0021f;
    QTest::newRow("same-as-100") << "1.2.100" << 1.0021f;
    QTest::newRow("letters-after-digits") << "1.2rc.3beta" << 1.002003f;
    // A part with no digits counts as 0.
    QTest::newRow("part-without-number") << "1.x.5" << 1.000005f;
    QTest::newRow("error-page") << "<html>Not Found</html>" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("leading-zeros") << "1.002.03" << 1.002003f;
    QTest::newRow("huge-part-without-overflow") << "1.99999999999999999999999" << 2.0f;
}

void TestRegGlobals::vers2num()
{
    QFETCH(QString, version);
    // QTEST compares floats fuzzily, so each value needs to match only within float precision.
    QTEST(RegGlobals::vers2num(version), "number");
}

void TestRegGlobals::versionsOrder_data()
{
    QTest::addColumn<QString>("older");
    QTest::addColumn<QString>("newer");
    QTest::addColumn<bool>("distinguishable");
    QTest::newRow("third-part") << "1.2.3" << "1.2.4" << true;
    QTest::newRow("ten-after-nine") << "1.9.0" << "1.10.0" << true;
    QTest::newRow("major") << "1.99.99" << "2.0" << true;
    // A fourth part is not counted.
    QTest::newRow("fourth-part-lost") << "1.2.3.4" << "1.2.3.5" << false;
    // Near 16, adjacent floats are about 0.0000019 apart, more than the 0.000001 one third-part
    // step adds, so 16.2.0 and 16.2.1 can give the same number.
    QTest::newRow("big-major-third-part-lost") << "16.2.0" << "16.2.1" << false;
}

void TestRegGlobals::versionsOrder()
{
    QFETCH(QString, older);
    QFETCH(QString, newer);
    QFETCH(bool, distinguishable);
    QCOMPARE(RegGlobals::vers2num(older) < RegGlobals::vers2num(newer), distinguishable);
    // Whatever is lost, a newer version never reads as smaller than an older one.
    QVERIFY(!(RegGlobals::vers2num(newer) < RegGlobals::vers2num(older)));
}

QTEST_GUILESS_MAIN(TestRegGlobals)
#include "tst_regglobals.moc"
