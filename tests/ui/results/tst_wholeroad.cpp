// From a picture file to the ranked result window, the way a user goes: a
// letter printed in one distinctive family is saved as a file, opened with
// File > Open through the program's own reader and intake, its character is
// proposed, Identify is pressed, and that family must head the result window
// well ahead of the next. Families: "URW Gothic", "C059", "Nimbus Mono PS"
// (fonts-urw-base35) and "Liberation Mono" (fonts-liberation).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

// letter printed 100 pixels high in family, centred on white paper 130 x 150.
QImage printedLetter(const QString &family, const QString &letter, const QColor &ink)
{
    QImage image(130, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(100);
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

} // namespace

class tst_wholeroad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void fileToRankedFamily_data();
    void fileToRankedFamily();

private:
    MainWindow *m_main = nullptr;
    std::unique_ptr<test::RunCase> m_case;
};

void tst_wholeroad::init()
{
    m_case = std::make_unique<test::RunCase>();
    m_main = m_case->main;
}

void tst_wholeroad::cleanup()
{
    const QString left = m_case->leftovers();
    m_case.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void tst_wholeroad::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void tst_wholeroad::fileToRankedFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QByteArray>("format");

    const QColor black(0, 0, 0);
    QTest::newRow("urw-gothic-g-png") << "URW Gothic" << "g" << black << QByteArray("png");
    QTest::newRow("c059-Q-bmp") << "C059" << "Q" << black << QByteArray("bmp");
    QTest::newRow("nimbus-mono-Q-jpeg") << "Nimbus Mono PS" << "Q" << black << QByteArray("jpeg");
    QTest::newRow("liberation-mono-Q-tiff") << "Liberation Mono" << "Q" << black << QByteArray("tiff");
    // Coloured ink counts by its grey (the channels' mean): blue 30,40,200 is
    // grey 90, red 200,30,30 grey 86, both ink.
    QTest::newRow("c059-g-blue-ink-png") << "C059" << "g" << QColor(30, 40, 200) << QByteArray("png");
    QTest::newRow("nimbus-mono-R-red-ink-jpeg") << "Nimbus Mono PS" << "R" << QColor(200, 30, 30) << QByteArray("jpeg");
    // Grey 127 is the lightest the intake's threshold (128) keeps as ink; the
    // clean-up's own threshold (127) alone would lose it.
    QTest::newRow("urw-gothic-g-grey-127-ink-png") << "URW Gothic" << "g" << QColor(127, 127, 127) << QByteArray("png");
}

void tst_wholeroad::fileToRankedFamily()
{
    QFETCH(QString, family);
    QFETCH(QString, letter);
    QFETCH(QColor, ink);
    QFETCH(QByteArray, format);
    QVERIFY2(Identify::buildFamilyList().contains(family), qPrintable(family + QStringLiteral(" is not installed")));

    const QString path = m_case->folder.filePath(QStringLiteral("letter.") + QString::fromLatin1(format));
    QImageWriter writer(path, format);
    writer.setQuality(95);
    QVERIFY2(writer.write(printedLetter(family, letter, ink)), qPrintable(writer.errorString()));

    m_case->dialogs->answerOpenFile(path);
    dispatchMenuCommand(*m_main->FileOpen());
    QVERIFY2(m_main->scannedpic(), "the file opened as no picture");
    QCOMPARE(m_main->EditField1->text(), letter);

    QVERIFY(m_main->RecogBtn->isEnabled());
    QTest::mouseClick(m_main->RecogBtn, Qt::LeftButton);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));

    QVERIFY(hasImplicitInstance<MatchList>());
    const MatchListBox *list = MatchList::instance()->ListBox1;
    QVERIFY(list->ListCount() > 10);
    const double best = list->CellNumber(0, 1);
    const double second = list->CellNumber(1, 1);
    QCOMPARE(list->Cell(0, 0), family);
    // Measured: the family's own rendering scores 88.0 to 94.8, the next family
    // at least 14.2 points less.
    QVERIFY2(best >= 80.0, qPrintable(list->Cell(0, 1)));
    QVERIFY2(best - second >= 10.0,
             qPrintable(QStringLiteral("%1 then %2 %3").arg(list->Cell(0, 1), list->Cell(1, 0), list->Cell(1, 1))));
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_wholeroad)
#include "tst_wholeroad.moc"
