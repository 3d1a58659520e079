// The character guess on real renderings. "Arial" resolves to Liberation Sans
// and "Times" to Nimbus Roman (fonts-liberation, fonts-urw-base35).
#include <QGuiApplication>
#include <QRect>
#include <QTest>

#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/OCR.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"
#include "framework/core/RuntimeException.h"
#include "support/InkBounds.h"

using namespace glyphnote;
namespace PR = glyphnote::PictureRoutines;
using glyphnote::test::inkBounds;

namespace {

// A letter prepared as the intake prepares an opened picture.
PicturePtr preparedLetter(const QString &font, const QString &letter)
{
    PicturePtr p = PR::RenderText(60, 80, font, letter, false, 0, 1.0f);
    p = PR::Threshold(PR::Grayscale(PR::SetDepth(p, 32)), 128);
    return ImageClarifier().ClarifyImage(p);
}

} // namespace

class TestOCR : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutSourceNothingChanges();
    void sourceIsFittedThenTrimmed_data();
    void sourceIsFittedThenTrimmed();
    void nilSourceThrows();
    void recognizesRenderedLetters_data();
    void recognizesRenderedLetters();
    void tiedLettersGoToTheEarlierOne();
    void tiedFontsGoToTimes();
    void betterFontDecides_data();
    void betterFontDecides();
};

void TestOCR::withoutSourceNothingChanges()
{
    OCR ocr;
    QVERIFY(!ocr.Source());
    QCOMPARE(ocr.Recognize(), QString());
    QCOMPARE(ocr.match, 0.0);
    QVERIFY(ocr.matchchar.isEmpty());
}

void TestOCR::sourceIsFittedThenTrimmed_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("ink");
    QTest::newRow("200x100 fitted at 50x25") << QSize(200, 100) << QSize(50, 25);
    QTest::newRow("20x30 not enlarged") << QSize(20, 30) << QSize(20, 30);
    QTest::newRow("50x50 at most 52x52") << QSize(50, 50) << QSize(50, 50);
}

void TestOCR::sourceIsFittedThenTrimmed()
{
    QFETCH(QSize, size);
    QFETCH(QSize, ink);
    PicturePtr black = NewPicture(size.width(), size.height(), 32);
    black->graphics().ForeColor = 0;
    black->graphics().FillRect(0, 0, size.width(), size.height());
    OCR ocr;
    ocr.Source(black);
    const PicturePtr source = ocr.Source();
    QVERIFY(source);
    QCOMPARE(source->Depth(), 16);
    QCOMPARE(QSize(source->Width(), source->Height()), ink + QSize(2, 2));
    QCOMPARE(inkBounds(source), QRect(QPoint(0, 0), ink));
}

void TestOCR::nilSourceThrows()
{
    OCR ocr;
    QVERIFY_THROWS_EXCEPTION(NilObjectException, ocr.Source(nullptr));
}

void TestOCR::recognizesRenderedLetters_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("letter");
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Nimbus Roman");
    for (const char *letter : {"g", "a", "k", "R", "Q", "e"})
        QTest::addRow("%s in Liberation Sans", letter) << sans << QString::fromLatin1(letter);
    for (const char *letter : {"g", "y", "G", "h", "S"})
        QTest::addRow("%s in Nimbus Roman", letter) << serif << QString::fromLatin1(letter);
}

void TestOCR::recognizesRenderedLetters()
{
    QFETCH(QString, font);
    QFETCH(QString, letter);
    OCR ocr;
    ocr.Source(preparedLetter(font, letter));
    QCOMPARE(ocr.Recognize(), letter);
    QCOMPARE(ocr.matchchar, letter);
    QVERIFY2(ocr.match >= 0.3 && ocr.match <= 1.0, qPrintable(QString::number(ocr.match)));
    // A second call gives the same result.
    const double first = ocr.match;
    QCOMPARE(ocr.Recognize(), letter);
    QCOMPARE(ocr.match, first);
}

void TestOCR::tiedLettersGoToTheEarlierOne()
{
    // In Liberation Sans "l" and "I" are both a plain bar: against a trimmed
    // "I" both score the same (0.995, the taller "l" scales to the same bar),
    // and "l", earlier in the alphabet, keeps the tie.
    PicturePtr bar = PR::TrimPicture(PR::RenderText(60, 80, QStringLiteral("Liberation Sans"), QStringLiteral("I"),
                                                    true, 128, 1.0f));
    OCR ocr;
    ocr.Source(bar);
    QCOMPARE(ocr.Recognize(), QStringLiteral("l"));
    QVERIFY2(ocr.match > 0.99, qPrintable(QString::number(ocr.match)));
}

void TestOCR::tiedFontsGoToTimes()
{
    // Against a plain black bar 7 by 12 the best letter of each reference font
    // scores the same, 98 of the 126 positions alike: "l" in Arial (ahead of
    // the equal "I"), "I" in Times. Times keeps the tie.
    PicturePtr bar = NewPicture(11, 16, 32);
    bar->graphics().ForeColor = 0;
    bar->graphics().FillRect(2, 2, 7, 12);
    OCR ocr;
    ocr.Source(bar);
    QCOMPARE(QSize(ocr.Source()->Width(), ocr.Source()->Height()), QSize(9, 14));
    QCOMPARE(ocr.Recognize(), QStringLiteral("I"));
    QCOMPARE(ocr.matchchar, QStringLiteral("I"));
    QCOMPARE(float(ocr.match), float((98.0 - 28.0) / 126.0));
}

void TestOCR::betterFontDecides_data()
{
    QTest::addColumn<double>("arialScore");
    QTest::addColumn<QString>("arialLetter");
    QTest::addColumn<double>("timesScore");
    QTest::addColumn<QString>("timesLetter");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("letter");
    QTest::newRow("Arial better") << 0.8 << "a" << 0.7 << "b" << 0.8 << "a";
    QTest::newRow("Times better") << 0.6 << "a" << 0.7 << "b" << 0.7 << "b";
    QTest::newRow("tie goes to Times") << 0.75 << "a" << 0.75 << "b" << 0.75 << "b";
    QTest::newRow("nothing above 0: empty guess") << 0.0 << "" << 0.0 << "" << 0.0 << "";
}

void TestOCR::betterFontDecides()
{
    QFETCH(double, arialScore);
    QFETCH(QString, arialLetter);
    QFETCH(double, timesScore);
    QFETCH(QString, timesLetter);
    QFETCH(double, score);
    QFETCH(QString, letter);
    const OCR::FontBest winner = OCR::decide({arialScore, arialLetter}, {timesScore, timesLetter});
    QCOMPARE(winner.score, score);
    QCOMPARE(winner.letter, letter);
}

QTEST_MAIN(TestOCR)
#include "tst_ocr.moc"
