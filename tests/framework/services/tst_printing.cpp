// Page setup and print jobs through the scripted dialog host, printed into a
// real PDF and read back with pdftotext: two pages of text, one unit a point,
// and the cancelled and failing roads.
#include <memory>
#include <optional>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/Graphics.h"
#include "framework/services/PrinterSetup.h"
#include "support/ScriptedDialogHost.h"

using namespace glyphnote;

namespace {

// An A4 page with half-inch margins, printed to a PDF file.
ScriptedDialogHost::PrinterScript printToPdf(const QString &path)
{
    // The script captures the path by value, so it still holds after printToPdf returns. Returning
    // true answers the dialog as accepted; cancelledDialogsPrintNothing scripts false for a
    // cancel.
    return [path](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // 36 points is half an inch. A4 is 595 x 842 points, so the printable area is 595 - 72 =
        // 523 wide and 842 - 72 = 770 high, the sizes that twoPagesOfTextInPoints expects from the
        // job.
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        return true;
    };
}

// One word of the pdftotext -bbox output. Its page counts from 1, because each page tag raises the
// count before that page's words follow.
struct Word
{
    int page;
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word of the PDF with its box in points, from the top left of its page.
QList<Word> wordsOf(const QString &pdf)
{
    // If pdftotext fails, exits non-zero or runs past 60 s, the list comes back empty. Each later
    // findWord then gives nullopt, so the tests fail on their QVERIFY instead of reading a missing
    // word.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<Word> words;
    int page = 0;
    // The alternation matches either the start of a page or a whole word element. Only the first
    // branch makes captured(0) exactly "<page ". Groups 1 to 4 are the box and group 5 is the
    // word's text. The expression is static, so it is compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = pattern.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words << Word{page, match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble(), match.captured(4).toDouble()};
    }
    return words;
}

// Returns the first word whose text matches exactly. Later words with the same text are never
// seen, so each test draws words that occur once.
std::optional<Word> findWord(const QList<Word> &words, const QString &text)
{
    for (const Word &word : words) {
        if (word.text == text)
            return word;
    }
    return std::nullopt;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void twoPagesOfTextInPoints();
    void pageSetupChoicesReachTheJob();
    void cancelledDialogsPrintNothing();
    void jobOutlivesItsSetup();
    void printerThatCannotStartGivesNil();

private:
    // One temporary folder serves every test; each test writes a PDF under its own name.
    QTemporaryDir m_dir;
};

void TestPrinting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A skip in initTestCase skips every test of the class.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed PDFs back");
}

void TestPrinting::twoPagesOfTextInPoints()
{
    const QString pdf = m_dir.filePath(QStringLiteral("two-pages.pdf"));
    ScriptedDialogScope dialogs;
    dialogs->answerPrintDialog(printToPdf(pdf));

    auto setup = std::make_shared<PrinterSetup>();
    // The job's Graphics is null when the print dialog is cancelled or the printer cannot start,
    // as the last two tests show.
    std::shared_ptr<Graphics> g = OpenPrinterDialog(setup);
    QVERIFY(g);
    // A4 is 595 x 842 points; the printable area lies inside the margins.
    QCOMPARE(g->Width(), 523);
    QCOMPARE(g->Height(), 770);

    g->TextFont = QStringLiteral("DejaVu Sans");
    g->TextSize = 24;
    // Here y is the baseline, measured from the printable area's top, so it lies at 36 + 100 = 136
    // on the page.
    g->DrawString(QStringLiteral("Frontpage"), 0, 100);
    g->NextPage();
    g->DrawString(QStringLiteral("Backpage"), 100, 200);
    g->TextSize = 12;
    g->DrawString(QStringLiteral("Footline"), 0, g->Height() - 3);
    // The job ends only when the last owner lets go of the Graphics. The PDF is checked and read
    // only after that.
    g.reset(); // ends the job
    QVERIFY(QFile::exists(pdf));

    const QList<Word> words = wordsOf(pdf);
    const std::optional<Word> front = findWord(words, QStringLiteral("Frontpage"));
    const std::optional<Word> back = findWord(words, QStringLiteral("Backpage"));
    const std::optional<Word> foot = findWord(words, QStringLiteral("Footline"));
    QVERIFY(front && back && foot);
    QCOMPARE(front->page, 1);
    QCOMPARE(back->page, 2);
    QCOMPARE(foot->page, 2);

    // Positions count in points from the printable area's corner (36, 36), on
    // every page; a text size of 24 is 24 points.
    QVERIFY2(qAbs(front->xMin - 36) < 3, qPrintable(QString::number(front->xMin)));
    // The box straddles the baseline: ascent above 136, descent below it.
    QVERIFY2(front->yMin < 136 && front->yMax > 136, qPrintable(QString::number(front->yMax)));
    QVERIFY2(front->yMax - front->yMin > 20 && front->yMax - front->yMin < 34,
             qPrintable(QString::number(front->yMax - front->yMin)));
    QVERIFY2(qAbs(back->xMin - 136) < 3, qPrintable(QString::number(back->xMin)));
    QVERIFY2(back->yMin < 236 && back->yMax > 236, qPrintable(QString::number(back->yMax)));
    QVERIFY2(back->yMax - back->yMin > 20 && back->yMax - back->yMin < 34,
             qPrintable(QString::number(back->yMax - back->yMin)));
    // The bottom line sits just above the bottom margin (36 + 770 - 3 = 803).
    QVERIFY2(foot->yMin < 803 && foot->yMax > 803 && foot->yMax < 842 - 30,
             qPrintable(QString::number(foot->yMax)));
    // Only the print dialog was asked for; printing never opened page setup by itself.
    QCOMPARE(dialogs->requests().size(), 1);
}

void TestPrinting::pageSetupChoicesReachTheJob()
{
    const QString pdf = m_dir.filePath(QStringLiteral("landscape.pdf"));
    ScriptedDialogScope dialogs;
    // Landscape A4 with no margins makes the printable area the whole turned page, 842 x 595.
    dialogs->answerPageSetup(ScriptedDialogHost::PrinterScript([](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        return true;
    }));
    // This script sets only the output. The size 842 x 595 that the job reports shows the layout
    // chosen in page setup carried over.
    dialogs->answerPrintDialog([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    auto setup = std::make_shared<PrinterSetup>();
    // PageSetupDialog gives true when its scripted answer accepts.
    QVERIFY(setup->PageSetupDialog());
    QCOMPARE(setup->PageWidth(), 842);
    QCOMPARE(setup->PageHeight(), 595);
    std::shared_ptr<Graphics> g = OpenPrinterDialog(setup);
    QVERIFY(g);
    QCOMPARE(g->Width(), 842);
    QCOMPARE(g->Height(), 595);
    g->TextFont = QStringLiteral("DejaVu Sans");
    g->DrawString(QStringLiteral("Wide"), 700, 50);
    g.reset();

    const std::optional<Word> wide = findWord(wordsOf(pdf), QStringLiteral("Wide"));
    QVERIFY(wide);
    // With zero margins, page coordinates equal drawing coordinates, so x 700 lands at 700 points.
    QVERIFY2(qAbs(wide->xMin - 700) < 3, qPrintable(QString::number(wide->xMin)));
}

void TestPrinting::cancelledDialogsPrintNothing()
{
    ScriptedDialogScope dialogs;
    dialogs->answerPageSetup(false);
    dialogs->answerPrintDialog(false);

    auto setup = std::make_shared<PrinterSetup>();
    QVERIFY(!setup->PageSetupDialog());
    QVERIFY(!OpenPrinterDialog(setup));
    // Both dialogs were asked for, in order, so a cancelled page setup does not stop the later
    // print dialog from being shown.
    QCOMPARE(dialogs->requests().size(), 2);
    QCOMPARE(dialogs->requests().at(0).kind, ScriptedDialogHost::Kind::PageSetup);
    QCOMPARE(dialogs->requests().at(1).kind, ScriptedDialogHost::Kind::PrintDialog);
}

void TestPrinting::jobOutlivesItsSetup()
{
    const QString pdf = m_dir.filePath(QStringLiteral("no-setup.pdf"));
    ScriptedDialogScope dialogs;
    dialogs->answerPrintDialog(printToPdf(pdf));

    // No setup at all: the job gets a fresh one, which nothing else holds.
    std::shared_ptr<Graphics> g = OpenPrinterDialog(nullptr);
    QVERIFY(g);
    g->TextFont = QStringLiteral("DejaVu Sans");
    g->DrawString(QStringLiteral("Orphan"), 0, 50);
    g.reset();
    // The word in the PDF shows the job printed to the end with a setup that only it held.
    QVERIFY(findWord(wordsOf(pdf), QStringLiteral("Orphan")));
}

void TestPrinting::printerThatCannotStartGivesNil()
{
    ScriptedDialogScope dialogs;
    dialogs->answerPrintDialog(printToPdf(m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"))));
    // The folder does not exist, so the PDF cannot be opened and QPainter::begin fails. The
    // expected warning is ignored, and the test fails if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!OpenPrinterDialog(std::make_shared<PrinterSetup>()));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
