// The run's family list (iterator order, sort, the one-pass duplicate removal),
// the bad-font test and the status and result texts. The real-font case uses
// fonts-dejavu-core, fonts-liberation and fonts-urw-base35.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "FontFixtures.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/RunText.h"
#include "framework/core/FolderItem.h"
#include "plugins/fonts/FontActivation.h"

using namespace glyphnote;

class TestFamilyList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortThenRemoveDuplicates_data();
    void sortThenRemoveDuplicates();
    void duplicateRemovalLooksOnlyAtNeighbours();
    void familyListOfThisProcess();
    void badFontTest_data();
    void badFontTest();
    void statusLine_data();
    void statusLine();
    void resultNames();
};

// Sorting ignores case and folds accents. Duplicate removal then keeps the first of each run of
// equal names, so 'Times', 'TIMES' and 'times' leave 'Times'. Empty names sort to the head and are
// dropped.
void TestFamilyList::sortThenRemoveDuplicates_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("ascending without regard to case") << QStringList{"beta", "Alpha", "gamma"}
                                                       << QStringList{"Alpha", "beta", "gamma"};
    QTest::newRow("first of equal names stays") << QStringList{"Times", "Arial", "TIMES", "times"}
                                                << QStringList{"Arial", "Times"};
    QTest::newRow("empty names at the head go") << QStringList{"", "Zapf", ""} << QStringList{"Zapf"};
    QTest::newRow("only empty names") << QStringList{"", ""} << QStringList{};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("accented letters fold too") << QStringList{"\u00c9toile", "\u00e9toile", "Ecole"}
                                               << QStringList{"Ecole", "\u00c9toile"};
}

void TestFamilyList::sortThenRemoveDuplicates()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, list);
    Identify::sortFamilyNames(names);
    Identify::removeDuplicateNames(names);
    QCOMPARE(names, list);
}

// Removal compares each name only with the one before it. 'A' goes after 'a', and the last 'b'
// goes after 'b'. The later 'a' and the empty name stay because their neighbours differ.
void TestFamilyList::duplicateRemovalLooksOnlyAtNeighbours()
{
    QStringList names{"a", "A", "b", "a", "", "b", "b"};
    Identify::removeDuplicateNames(names);
    QCOMPARE(names, QStringList({"a", "b", "a", "", "b"}));
}

// Activates a copy of DejaVu Sans under a new family name for this process and builds the list. It
// then deactivates the copy and builds again to see the family leave.
void TestFamilyList::familyListOfThisProcess()
{
    QTemporaryDir dir;
    QVERIFY(glyphnote::test::writeFile(dir.filePath("f.ttf"), glyphnote::test::renamedDejaVuSans("aaaa Gnotex")));
    std::int32_t handle = 0;
    QCOMPARE(ATSFontActivateFileMBS(FolderItem::fromPath(dir.path()), true, 192, handle), 0);

    // Setting the changed flag first shows that building the list clears it.
    AppGlobals::MacFontListChanged = true;
    const QStringList list = Identify::buildFamilyList();
    QVERIFY(!AppGlobals::MacFontListChanged);
    QVERIFY(list.size() > 10);
    // A strictly increasing order also rules out equal neighbours, so the list has no duplicates
    // under compareNames.
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY2(Identify::compareNames(list.at(i - 1), list.at(i)) < 0, qPrintable(list.at(i - 1) + " / " + list.at(i)));
    QCOMPARE(list.first(), QStringLiteral("aaaa Gnotex")); // the activated folder's family, sorted in
    QVERIFY(list.contains("Liberation Serif"));
    QVERIFY(list.contains("Nimbus Roman"));
    // A count of one checks that every entry for this family collapsed to a single name.
    QCOMPARE(list.count("Nimbus Roman"), 1);

    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
    QVERIFY(!Identify::buildFamilyList().contains("aaaa Gnotex"));
}

// The bad-font test is an exact match that ignores case. A listed prefix such as 'Courier New'
// does not match 'Courier', and an empty entry matches nothing.
void TestFamilyList::badFontTest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("bad");
    QTest::newRow("empty list") << "Courier" << QStringList{} << false;
    QTest::newRow("listed") << "Courier" << QStringList{"Times", "Courier"} << true;
    QTest::newRow("listed in other case") << "Courier" << QStringList{"COURIER"} << true;
    QTest::newRow("empty entry matches no family") << "Courier" << QStringList{""} << false;
    QTest::newRow("prefix is not equal") << "Courier" << QStringList{"Courier New"} << false;
}

void TestFamilyList::badFontTest()
{
    QFETCH(QString, name);
    QFETCH(QStringList, list);
    QFETCH(bool, bad);
    QCOMPARE(Identify::inBadList(name, list), bad);
}

// statusLine(i, n, name) gives the percentage i/n rounded half up, five spaces, 'i of n', a
// newline and the name. For example, 185 of 499 is 37.07%, shown as 37, and 1 of 8 is 12.5%, shown
// as 13. An n of 0 shows 100%.
void TestFamilyList::statusLine_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("186th of 500") << 185 << 499 << "Complete: 37%     185 of 499\nTimes";
    QTest::newRow("first") << 0 << 499 << "Complete: 0%     0 of 499\nTimes";
    QTest::newRow("last") << 499 << 499 << "Complete: 100%     499 of 499\nTimes";
    QTest::newRow("half rounds up") << 1 << 8 << "Complete: 13%     1 of 8\nTimes";
    QTest::newRow("single family") << 0 << 0 << "Complete: 100%     0 of 0\nTimes";
}

void TestFamilyList::statusLine()
{
    QFETCH(int, i);
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(Identify::statusLine(i, n, QStringLiteral("Times")), text);
}

void TestFamilyList::resultNames()
{
    QCOMPARE(Identify::resultName("Times", "A", false), QStringLiteral("Times"));
    QCOMPARE(Identify::resultName("Times", "A", true), QStringLiteral("Times: A"));
    QCOMPARE(Identify::symbolCharacter(65), QStringLiteral("A"));
    QCOMPARE(Identify::symbolCharacter(0xE9), QStringLiteral("\u00e9"));
    QCOMPARE(Identify::symbolCharacter(0).size(), 1);
    QCOMPARE(Identify::symbolCharacter(0).at(0).unicode(), char16_t(0));
}

QTEST_MAIN(TestFamilyList)
#include "tst_familylist.moc"
