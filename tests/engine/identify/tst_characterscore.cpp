// Scoring one character in one family as the run does. Uses fonts-liberation;
// the damaged fonts are made from fonts-dejavu-core.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "FontFixtures.h"
#include "engine/identify/CharacterScore.h"
#include "engine/identify/FamilyList.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "plugins/fonts/FontActivation.h"
#include "support/MessageRecorder.h"
#include "support/RenderedCharacter.h"

using namespace glyphnote;
using glyphnote::test::MessageRecorder;
using glyphnote::test::renderedCharacter;

class TestCharacterScore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentageOfScore_data();
    void percentageOfScore();
    void identicalRenderingReads99_9AndOtherFamiliesLess();
    void failedRenderingGivesNoResult_data();
    void failedRenderingGivesNoResult();
    void damagedFontsScoreOrFailQuietly();
};

void TestCharacterScore::percentageOfScore_data()
{
    QTest::addColumn<float>("score");
    QTest::addColumn<float>("percentage");
    QTest::newRow("perfect reads 99.9") << 1.0f << 99.9f;
    QTest::newRow("just below perfect") << 0.999f << 99.9f;
    QTest::newRow("half") << 0.5f << 50.0f;
    QTest::newRow("none") << 0.0f << 0.0f;
}

void TestCharacterScore::percentageOfScore()
{
    QFETCH(float, score);
    QFETCH(float, percentage);
    QCOMPARE(Identify::matchPercentage(score), percentage); // exact in single precision
}

void TestCharacterScore::identicalRenderingReads99_9AndOtherFamiliesLess()
{
    const int w = 37;
    const int h = 52;
    const PicturePtr scanned = renderedCharacter("Liberation Serif", "R", w, h);
    QVERIFY(scanned);
    const std::optional<float> same = Identify::scoreCharacter(scanned, "Liberation Serif", "R", w, h);
    QVERIFY(same);
    QCOMPARE(*same, 99.9f);
    const std::optional<float> sans = Identify::scoreCharacter(scanned, "Liberation Sans", "R", w, h);
    const std::optional<float> otherLetter = Identify::scoreCharacter(scanned, "Liberation Serif", "B", w, h);
    QVERIFY(sans && otherLetter);
    QVERIFY(*sans < *same);
    QVERIFY(*otherLetter < *same);
}

void TestCharacterScore::failedRenderingGivesNoResult_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("no width") << 0 << 40;
    QTest::newRow("negative height") << 30 << -5;
    QTest::newRow("too large to render") << 60000 << 60000;
}

void TestCharacterScore::failedRenderingGivesNoResult()
{
    QFETCH(int, w);
    QFETCH(int, h);
    MessageRecorder messages;
    const PicturePtr scanned = renderedCharacter("Liberation Sans", "a", 30, 40);
    QVERIFY(!Identify::scoreCharacter(scanned, "Liberation Sans", "a", w, h));
    QCOMPARE(messages.texts, QStringList{"RenderText Error"});
}

void TestCharacterScore::damagedFontsScoreOrFailQuietly()
{
    QTemporaryDir dir;
    const QByteArray zeroedGlyphs = glyphnote::test::tableZeroed(glyphnote::test::renamedDejaVuSans("Gnote Dmga1"), "glyf");
    const QByteArray scrambledIndex = glyphnote::test::tableScrambled(glyphnote::test::renamedDejaVuSans("Gnote Dmga2"), "loca");
    const QByteArray scrambledMap = glyphnote::test::tableScrambled(glyphnote::test::renamedDejaVuSans("Gnote Dmga3"), "cmap");
    QVERIFY(glyphnote::test::writeFile(dir.filePath("glyphs-zeroed.ttf"), zeroedGlyphs));
    QVERIFY(glyphnote::test::writeFile(dir.filePath("glyph-index-scrambled.ttf"), scrambledIndex));
    QVERIFY(glyphnote::test::writeFile(dir.filePath("character-map-scrambled.ttf"), scrambledMap));
    std::int32_t handle = 0;
    QCOMPARE(ATSFontActivateFileMBS(FolderItem::fromPath(dir.path()), true, 192, handle), 0);

    MessageRecorder messages;
    const PicturePtr scanned = renderedCharacter("Liberation Sans", "g", 40, 60);
    const QStringList families = Identify::buildFamilyList();
    int scored = 0;
    for (const QString &family : families) {
        if (!family.startsWith(QLatin1String("Gnote Dmga")))
            continue;
        for (const QString &character : {QStringLiteral("g"), QStringLiteral("\u00e9"), QStringLiteral(" ")}) {
            const std::optional<float> score = Identify::scoreCharacter(scanned, family, character, 40, 60);
            if (score) {
                QVERIFY(*score >= 0.0f && *score <= 99.9f);
                ++scored;
            }
        }
    }
    QVERIFY(scored > 0);
    QCOMPARE(ATSFontDeactivateMBS(handle, 128), 0);
}

QTEST_MAIN(TestCharacterScore)
#include "tst_characterscore.moc"
