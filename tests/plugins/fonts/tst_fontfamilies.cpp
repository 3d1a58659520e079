// The family iterator: each usable family once, foundries folded, aliases left
// out, and a folded name still drawing its own family. Uses the Debian fonts
// fonts-dejavu-core, fonts-liberation and fonts-urw-base35.
#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include "framework/core/Graphics.h"
#include "plugins/fonts/ATSFontFamilyIteratorMBS.h"
#include "plugins/fonts/FontFamilyNames.h"
#include "support/IteratedFamilies.h"
#include "support/PictureCompare.h"

using namespace glyphnote;
using glyphnote::test::iteratedFamilies;

namespace {

// Lists fonts whose family matches the name exactly, asking only for each font's file, and reports
// true when at least one font file matches. FcFontList may return null, so the set is checked
// before it is read and before it is destroyed. The set, the object set and the pattern are freed
// on every path.
bool fontconfigKnowsFamily(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    const bool known = set && set->nfont > 0;
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known;
}

// Uses the same 90 x 80, 32-bit picture, 50-point size and start point (2, 60) on every call, so
// two pictures can differ only through the glyphs the named family supplies.
PicturePtr drawnIn(const QString &family, const QString &text)
{
    PicturePtr p = NewPicture(90, 80, 32);
    p->graphics().TextFont = family;
    p->graphics().TextSize = 50;
    p->graphics().DrawString(text, 2, 60);
    return p;
}

} // namespace

class TestFontFamilies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foundryIsFolded_data();
    void foundryIsFolded();
    void foldingKeepsFirstSpellingOnce();
    void iteratorYieldsEachRealFamilyOnce();
    void iteratorEndsWithNil();
    void foldedNameDrawsItsOwnFamily_data();
    void foldedNameDrawsItsOwnFamily();
};

// Only a bracketed part at the very end is dropped, whatever the case of the foundry and with a
// blank inside it. A bracket in the middle, a name that is nothing but a bracket, or a lone
// closing bracket leaves the name as it is.
void TestFontFamilies::foundryIsFolded_data()
{
    QTest::addColumn<QString>("qtName");
    QTest::addColumn<QString>("folded");
    QTest::newRow("lower-case foundry") << "Nimbus Roman [urw]" << "Nimbus Roman";
    QTest::newRow("foundry with space") << "Nimbus Sans [URW ]" << "Nimbus Sans";
    QTest::newRow("plain name") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("bracket not at end") << "Name [a] b" << "Name [a] b";
    QTest::newRow("only a bracket") << "[odd]" << "[odd]";
    QTest::newRow("closing bracket only") << "Odd]" << "Odd]";
}

void TestFontFamilies::foundryIsFolded()
{
    QFETCH(QString, qtName);
    QFETCH(QString, folded);
    QCOMPARE(FontFamilyNames::withoutFoundry(qtName), folded);
}

// Folding drops the foundry, so both C059 spellings become one "C059". It keeps the first of names
// that match without regard to case, so "dejavu sans" goes. Order follows first appearance, and
// "Serif" stays: folding does not drop aliases.
void TestFontFamilies::foldingKeepsFirstSpellingOnce()
{
    const QStringList qtNames{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "dejavu sans", "Serif", "Z003 [urw]"};
    QCOMPARE(FontFamilyNames::foldFamilies(qtNames), QStringList({"C059", "DejaVu Sans", "Serif", "Z003"}));
}

// Each name must appear once, must not keep a foundry suffix, must not be one of the four aliases,
// and must have font files behind it. Each folded family from the three installed packages must be
// listed under its plain name.
void TestFontFamilies::iteratorYieldsEachRealFamilyOnce()
{
    const QStringList names = iteratedFamilies();
    QSet<QString> seen;
    for (const QString &name : names) {
        // Duplicates are compared case-folded, so "DejaVu Sans" and "DejaVu sans" count as the
        // same family.
        QVERIFY2(!seen.contains(name.toCaseFolded()), qPrintable("twice: " + name));
        seen.insert(name.toCaseFolded());
        QVERIFY2(!name.contains(QLatin1Char('[')), qPrintable("foundry left in: " + name));
        // Checked against fontconfig, not Qt: a real family has font files.
        QVERIFY2(fontconfigKnowsFamily(name), qPrintable("no font files for: " + name));
    }
    for (const char *alias : {"Serif", "Sans Serif", "Monospace", "System"})
        QVERIFY2(!names.contains(QLatin1String(alias), Qt::CaseInsensitive), alias);
    for (const char *family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif", "Liberation Mono",
                               "Nimbus Roman", "Nimbus Sans", "Nimbus Mono PS", "C059", "Standard Symbols PS", "Z003"})
        QVERIFY2(names.contains(QLatin1String(family)), family);
}

// NextFontFamily returns false at the end, and keeps returning false when called again after the
// end. More than ten families are expected because the installed packages supply more than that.
void TestFontFamilies::iteratorEndsWithNil()
{
    ATSFontFamilyIteratorMBS iterator;
    int count = 0;
    while (iterator.NextFontFamily())
        ++count;
    QVERIFY(count > 10);
    QVERIFY(!iterator.NextFontFamily());
    QVERIFY(!iterator.NextFontFamily());
}

void TestFontFamilies::foldedNameDrawsItsOwnFamily_data()
{
    // Families that Debian installs twice (Type 1 and OpenType), so Qt lists
    // them once per foundry.
    QTest::addColumn<QString>("family");
    QTest::newRow("Nimbus Roman") << "Nimbus Roman";
    QTest::newRow("Nimbus Sans") << "Nimbus Sans";
    QTest::newRow("C059") << "C059";
    QTest::newRow("Z003") << "Z003";
}

// The folded name must draw "Rg" pixel for pixel like one of its two foundry-qualified names,
// judging by an empty pictureDifference.
void TestFontFamilies::foldedNameDrawsItsOwnFamily()
{
    QFETCH(QString, family);
    const PicturePtr folded = drawnIn(family, QStringLiteral("Rg"));
    const bool likeAFoundry
        = glyphnote::test::pictureDifference(folded, drawnIn(family + " [urw]", QStringLiteral("Rg"))).isEmpty()
        || glyphnote::test::pictureDifference(folded, drawnIn(family + " [UKWN]", QStringLiteral("Rg"))).isEmpty();
    QVERIFY2(likeAFoundry, "the folded name draws neither foundry's glyphs");
    // If the folded name and both foundry names all fell back to the same default font, the first
    // check would pass. A picture that differs from DejaVu Sans rules that out.
    QVERIFY(!glyphnote::test::pictureDifference(folded, drawnIn(QStringLiteral("DejaVu Sans"), QStringLiteral("Rg")))
                 .isEmpty());
}

QTEST_MAIN(TestFontFamilies)
#include "tst_fontfamilies.moc"
