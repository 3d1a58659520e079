// Scoring one character in one family as the run does. Uses fonts-liberation,
// fonts-dejavu-core (the damaged fonts are made from it) and fonts-urw-base35
// (a symbol-encoded font and a dingbat font).
#include <algorithm>

#include <fontconfig/fontconfig.h>

#include <QGuiApplication>
#include <QSet>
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

namespace {

// The codes 0 to 255 that fontconfig's character set of family's regular face
// holds: an account of the font's character map apart from Qt's.
QSet<int> fontconfigCodes(const QString &family)
{
    QSet<int> codes;
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcCharSet *charset = nullptr;
    FcChar8 *matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch
        && QString::fromUtf8(reinterpret_cast<const char *>(matched)) == family
        && FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
        for (int code = 0; code < 256; ++code) {
            if (FcCharSetHasChar(charset, FcChar32(code)))
                codes.insert(code);
        }
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return codes;
}

// What family gives for character against a 40 x 60 picture of an R:
// "scored" or "no result" ("no picture" when the R cannot be made).
QString resultAgainstAnR(const QString &family, const QString &character)
{
    const int w = 40;
    const int h = 60;
    const PicturePtr scanned = renderedCharacter("Liberation Sans", "R", w, h);
    if (!scanned)
        return QStringLiteral("no picture");
    return Identify::scoreCharacter(scanned, family, character, w, h) ? QStringLiteral("scored")
                                                                      : QStringLiteral("no result");
}

} // namespace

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
    void characterMissingFromTheFamilyGivesNoResult_data();
    void characterMissingFromTheFamilyGivesNoResult();
    void characterDrawnAsNothingGivesNoResult_data();
    void characterDrawnAsNothingGivesNoResult();
    void symbolCodesScoredAreThoseTheFontHas_data();
    void symbolCodesScoredAreThoseTheFontHas();
    void familyWhoseFaceChangedIsAskedAgain();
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

void TestCharacterScore::characterMissingFromTheFamilyGivesNoResult_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("scored");
    QTest::newRow("Latin letter") << "Liberation Sans" << "R" << true;
    QTest::newRow("Hebrew letter in a family with Hebrew") << "DejaVu Sans" << "\u05D0" << true;
    QTest::newRow("Hebrew letter in a family without") << "Liberation Sans" << "\u05D0" << false;
    QTest::newRow("CJK ideograph") << "DejaVu Sans" << "\u4E00" << false;
    QTest::newRow("beyond the first plane, missing") << "Liberation Sans" << "\U0001D400" << false;
    QTest::newRow("one of two characters missing") << "Liberation Sans" << "R\u05D0" << false;
    QTest::newRow("symbol font, Greek alpha by its own code") << "Standard Symbols PS" << "\u03B1" << false;
    QTest::newRow("Latin a of the symbol font draws its alpha") << "Standard Symbols PS" << "a" << true;
    QTest::newRow("Hebrew letter in the symbol font") << "Standard Symbols PS" << "\u05D0" << false;
}

void TestCharacterScore::characterMissingFromTheFamilyGivesNoResult()
{
    QFETCH(QString, family);
    QFETCH(QString, character);
    QFETCH(bool, scored);
    QCOMPARE(resultAgainstAnR(family, character), scored ? QStringLiteral("scored") : QStringLiteral("no result"));
}

void TestCharacterScore::characterDrawnAsNothingGivesNoResult_data()
{
    // A blank rendering would score against any picture's white; the picture
    // always has ink, so a character that draws nothing is never the answer.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("scored");
    QTest::newRow("space") << "C059" << " " << false;
    QTest::newRow("no-break space") << "C059" << "\u00A0" << false;
    QTest::newRow("space of another family") << "DejaVu Sans" << " " << false;
    QTest::newRow("space of a symbol font") << "Standard Symbols PS" << " " << false;
    QTest::newRow("NUL") << "C059" << QString(QChar(0)) << false;
    QTest::newRow("carriage return") << "C059" << "\r" << false;
    QTest::newRow("two spaces") << "DejaVu Sans" << "  " << false;
    QTest::newRow("letter") << "C059" << "R" << true;
    QTest::newRow("full stop, little ink") << "C059" << "." << true;
    QTest::newRow("low line, ink in a few rows") << "DejaVu Sans" << "_" << true;
    QTest::newRow("letter after a space") << "DejaVu Sans" << " R" << true;
}

void TestCharacterScore::characterDrawnAsNothingGivesNoResult()
{
    QFETCH(QString, family);
    QFETCH(QString, character);
    QFETCH(bool, scored);
    QCOMPARE(resultAgainstAnR(family, character), scored ? QStringLiteral("scored") : QStringLiteral("no result"));
}

void TestCharacterScore::symbolCodesScoredAreThoseTheFontHas_data()
{
    // drawnAsNothing: codes the font maps that come out blank (spaces, and the
    // soft hyphen, which text drawing leaves out); they give no result either.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("drawnAsNothing");
    QTest::newRow("Unicode text font") << "DejaVu Sans" << QList<int>{32, 160, 173};
    QTest::newRow("Unicode text font, another maker") << "Liberation Serif" << QList<int>{32, 160, 173};
    QTest::newRow("symbol-encoded font") << "Standard Symbols PS" << QList<int>{32};
    QTest::newRow("symbol-encoded dingbats") << "D050000L" << QList<int>{32, 160, 173};
}

void TestCharacterScore::symbolCodesScoredAreThoseTheFontHas()
{
    // Every code of symbol mode: the ones scored are the codes the font's own
    // character map holds, as fontconfig reads it, less those it draws as
    // nothing. A symbol-encoded font keeps the Latin-1 codes that drawing maps
    // onto its symbols.
    QFETCH(QString, family);
    QFETCH(QList<int>, drawnAsNothing);
    QSet<int> expected = fontconfigCodes(family);
    QVERIFY2(!expected.isEmpty(), qPrintable(family + " is not installed"));
    for (const int code : std::as_const(drawnAsNothing))
        QVERIFY2(expected.remove(code), qPrintable(QString::number(code) + " is not in the font's character map"));
    const int w = 30;
    const int h = 40;
    const PicturePtr scanned = renderedCharacter("Liberation Sans", "Q", w, h);
    QSet<int> scored;
    for (int code = 0; code < 256; ++code) {
        if (Identify::scoreCharacter(scanned, family, QString(QChar(char16_t(code))), w, h))
            scored.insert(code);
    }
    // Listed as text, so a failure names the codes.
    const auto codesIn = [](const QSet<int> &set, const QSet<int> &without) {
        QList<int> codes(set.cbegin(), set.cend());
        codes.removeIf([&](int code) { return without.contains(code); });
        std::sort(codes.begin(), codes.end());
        QStringList text;
        for (const int code : std::as_const(codes))
            text << QString::number(code);
        return text.join(QLatin1Char(' '));
    };
    QCOMPARE(codesIn(scored, expected), QString()); // scored, though the font lacks them
    QCOMPARE(codesIn(expected, scored), QString()); // the font has them, but they went unscored
}

void TestCharacterScore::familyWhoseFaceChangedIsAskedAgain()
{
    // One family name, first for DejaVu Sans, then, after a change of the
    // fonts, for a copy that maps no character (no character map, no glyph
    // names to make one from), then for DejaVu Sans again: what one face has
    // is never taken for the other's.
    const QByteArray whole = glyphnote::test::renamedDejaVuSans("Gnote Cover");
    const QByteArray mapsNothing = glyphnote::test::tableZeroed(glyphnote::test::tableZeroed(whole, "cmap"), "post");
    QVERIFY(!whole.isEmpty());
    const PicturePtr scanned = renderedCharacter("DejaVu Sans", "R", 40, 60);
    const auto scoredIn = [&](const QByteArray &font) {
        QTemporaryDir dir;
        std::int32_t handle = 0;
        if (!glyphnote::test::writeFile(dir.filePath("cover.ttf"), font)
            || ATSFontActivateFileMBS(FolderItem::fromPath(dir.path()), true, 192, handle) != 0)
            return QStringLiteral("not activated");
        const bool scored = bool(Identify::scoreCharacter(scanned, "Gnote Cover", "R", 40, 60));
        ATSFontDeactivateMBS(handle, 128);
        return scored ? QStringLiteral("scored") : QStringLiteral("no result");
    };
    QCOMPARE(scoredIn(whole), QStringLiteral("scored"));
    QCOMPARE(scoredIn(mapsNothing), QStringLiteral("no result"));
    QCOMPARE(scoredIn(whole), QStringLiteral("scored"));
}

QTEST_MAIN(TestCharacterScore)
#include "tst_characterscore.moc"
