// Sample sheets printed into a real PDF through the scripted print dialog and
// read back with pdftotext and pdffonts: labels in list order, the three sample
// kinds, character-wise breaking, page breaks with the footer on every page,
// page setup asked once per run, cancelling, symbol-mode rows, and a row whose
// family's font folder was unloaded since its run.
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "FontFixtures.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/window/run/FontsActivation.h"
#include "framework/core/FolderItem.h"
#include "framework/services/PrinterSetup.h"
#include "framework/ui/TestApplication.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/controls/UnavailableFamily.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF as text, in reading order.
QStringList pdfPages(const QString &pdf)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Every non-blank line of the pages, trimmed.
QStringList pdfLines(const QStringList &pages)
{
    QStringList lines;
    for (const QString &page : pages) {
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
    }
    return lines;
}

struct PrintedWord
{
    QString text;
    double top = 0;    // from the page's top edge, in points
    double bottom = 0;
};

struct PrintedPage
{
    double height = 0;
    QList<PrintedWord> words; // in reading order
};

// The words of a PDF with their boxes, page by page (pdftotext -bbox).
QList<PrintedPage> pdfWordBoxes(const QString &pdf)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression page(QStringLiteral("<page width=\"[0-9.]+\" height=\"([0-9.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PrintedPage> pages;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch start = page.match(html, at);
        if (!start.hasMatch())
            break;
        const QRegularExpressionMatch next = page.match(html, start.capturedEnd());
        const qsizetype end = next.hasMatch() ? next.capturedStart() : html.size();
        PrintedPage printed;
        printed.height = start.captured(1).toDouble();
        auto it = word.globalMatch(html.mid(start.capturedEnd(), end - start.capturedEnd()));
        while (it.hasNext()) {
            const QRegularExpressionMatch w = it.next();
            printed.words.append({w.captured(3), w.captured(1).toDouble(), w.captured(2).toDouble()});
        }
        pages.append(printed);
        at = end;
    }
    return pages;
}

// The print dialog's answer that sends the job to a PDF file.
ScriptedDialogHost::PrinterScript toPdf(const QString &file)
{
    return [file](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    };
}

} // namespace

class tst_samplesheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void labelsInListOrder();
    void sampleKinds_data();
    void sampleKinds();
    void pageBreaksWithFooterOnEveryPage();
    void sampleTallerThanAPageContinues_data();
    void sampleTallerThanAPageContinues();
    void pageSetupOncePerRun();
    void printDialogCancelled();
    void symbolModeRowPrintsInItsFamily();
    void unloadedFamilyPrintsNoStandIn();

private:
    // A result window with these rows (font, match), highest first; the rows
    // whose indices are listed are selected.
    MatchList *resultWindow(const QList<QPair<QString, float>> &rows, const QList<int> &selected);
    QString print(MatchList *w);

    std::unique_ptr<test::AppFolderScope> m_folder;
    std::unique_ptr<ScriptedDialogScope> m_dialogs;
};

void tst_samplesheets::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
}

void tst_samplesheets::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_dialogs = std::make_unique<ScriptedDialogScope>();
    test::cleanMainWindow();
    // The page setup has been confirmed once already in this run.
    AppGlobals::ps = std::make_shared<PrinterSetup>();
}

void tst_samplesheets::cleanup()
{
    QCOMPARE((*m_dialogs)->pendingAnswers(), 0);
    QCOMPARE((*m_dialogs)->unexpectedDialogs(), 0);
    test::closeResultWindow();
    m_dialogs.reset();
    m_folder.reset();
}

void tst_samplesheets::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

MatchList *tst_samplesheets::resultWindow(const QList<QPair<QString, float>> &rows, const QList<int> &selected)
{
    MatchList *w = MatchList::instance();
    for (const auto &row : rows)
        w->addFont(row.first, row.second);
    w->Timer1_Action();
    QItemSelection selection;
    for (int row : selected) {
        const QModelIndex index = w->ListBox1->model()->index(row, 0);
        selection.select(index, index);
    }
    w->ListBox1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return w;
}

QString tst_samplesheets::print(MatchList *w)
{
    const QString pdf = m_folder->filePath(QStringLiteral("samples.pdf"));
    (*m_dialogs)->answerPrintDialog(toPdf(pdf));
    w->PrintSamples();
    return pdf;
}

void tst_samplesheets::labelsInListOrder()
{
    // Three selected out of ten, selected out of order: printed in list order.
    QList<QPair<QString, float>> rows;
    const QStringList families{"Liberation Sans", "DejaVu Serif", "DejaVu Sans", "Liberation Mono", "Nimbus Roman",
                               "URW Gothic", "C059", "P052", "Liberation Serif", "Nimbus Sans"};
    for (int i = 0; i < families.size(); ++i)
        rows.append({families.at(i), 95.0f - float(i) * 5.0f + 0.3f});
    AppGlobals::gSampleType = 2;
    AppGlobals::gSampleCustomText = QStringLiteral("Hamburgefonts");
    MatchList *w = resultWindow(rows, {7, 0, 3});

    const QStringList lines = pdfLines(pdfPages(print(w)));

    QStringList labels;
    for (const QString &line : lines) {
        if (line.endsWith(QStringLiteral("% Match")))
            labels << line;
    }
    QCOMPARE(labels, (QStringList{"Liberation Sans - 95.3% Match", "Liberation Mono - 80.3% Match",
                                  "P052 - 60.3% Match"}));
    QCOMPARE(lines.count(QStringLiteral("Hamburgefonts")), 3);
}

void tst_samplesheets::sampleKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("expected"); // the sample's characters, blanks left out
    QTest::newRow("alphabet") << 0 << QString()
                              << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
    QTest::newRow("pangram") << 1 << QString()
                             << QStringLiteral("Thequickbrownfoxjumpsoverthelazydog.Packmyboxwithsixdozenliquorjugs.");
    QTest::newRow("custom") << 2 << QStringLiteral("Glyph note") << QStringLiteral("Glyphnote");
    QTest::newRow("empty custom") << 2 << QString() << QString();
    QTest::newRow("unknown kind") << 7 << QStringLiteral("unused") << QString();
}

void tst_samplesheets::sampleKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, custom);
    QFETCH(QString, expected);
    AppGlobals::gSampleType = kind;
    AppGlobals::gSampleCustomText = custom;
    MatchList *w = resultWindow({{QStringLiteral("DejaVu Sans"), 85.34f}}, {0});

    const QStringList pages = pdfPages(print(w));
    QCOMPARE(pages.size(), 1);
    QStringList lines = pdfLines(pages);
    QCOMPARE(lines.takeFirst(), QStringLiteral("DejaVu Sans - 85.3% Match"));
    // What stands between the label and the footer is the sample.
    const int footer = int(lines.indexOf(QRegularExpression(QStringLiteral("Glyphnote v.*"))));
    QVERIFY(footer >= 0);
    const QStringList sampleLines = lines.mid(0, footer);
    QString printed = sampleLines.join(QString());
    printed.remove(QLatin1Char(' '));
    QCOMPARE(printed, expected);
    if (kind == 0) {
        // 62 characters at 36 points are wider than the page: broken inside
        // the text, without losing a character.
        QVERIFY(sampleLines.size() >= 2);
    }
}

void tst_samplesheets::pageBreaksWithFooterOnEveryPage()
{
    QList<QPair<QString, float>> rows;
    const QStringList families{"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif", "Liberation Mono",
                               "Nimbus Sans", "Nimbus Roman", "URW Gothic", "C059", "P052"};
    QList<int> all;
    for (int i = 0; i < families.size(); ++i) {
        rows.append({families.at(i), 90.0f - float(i)});
        all << i;
    }
    AppGlobals::gSampleType = 0;
    MatchList *w = resultWindow(rows, all);

    const QStringList pages = pdfPages(print(w));

    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    const QString version = QStringLiteral("Glyphnote v") + Application::instance()->ShortVersion();
    int labels = 0;
    for (const QString &page : pages) {
        const QStringList lines = pdfLines({page});
        // The version line stands directly above the address line, at the foot.
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.at(lines.size() - 2), version);
        QCOMPARE(lines.last(), QStringLiteral("www.glyphnote.com"));
        for (const QString &line : lines)
            labels += line.endsWith(QStringLiteral("% Match")) ? 1 : 0;
    }
    QCOMPARE(labels, 10);
}

void tst_samplesheets::sampleTallerThanAPageContinues_data()
{
    QTest::addColumn<QStringList>("families"); // all selected; the last one is checked
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("onePage");
    // 40 lines at 36 points are some 1,700 points high: more than a page holds.
    QTest::newRow("alone") << QStringList{"DejaVu Sans"} << 40 << false;
    QTest::newRow("after a sample that fits") << QStringList{"DejaVu Serif", "DejaVu Sans"} << 40 << false;
    // A sample that fits keeps its page, label and all.
    QTest::newRow("fits") << QStringList{"DejaVu Sans"} << 12 << true;
}

void tst_samplesheets::sampleTallerThanAPageContinues()
{
    QFETCH(QStringList, families);
    QFETCH(int, lineCount);
    QFETCH(bool, onePage);
    QStringList sampleLines;
    for (int i = 1; i <= lineCount; ++i)
        sampleLines << QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
    AppGlobals::gSampleType = 2;
    AppGlobals::gSampleCustomText = sampleLines.join(QLatin1Char('\n'));
    QList<QPair<QString, float>> rows;
    QList<int> all;
    for (int i = 0; i < families.size(); ++i) {
        rows.append({families.at(i), 90.0f - float(i)});
        all << i;
    }
    MatchList *w = resultWindow(rows, all);

    const QList<PrintedPage> pages = pdfWordBoxes(print(w));

    QVERIFY2(onePage ? pages.size() == 1 : pages.size() > 1, qPrintable(QString::number(pages.size())));
    const QString version = QStringLiteral("v") + Application::instance()->ShortVersion();
    QStringList printedLines;
    for (const PrintedPage &page : pages) {
        // The footer's version line, then its address, end every page; all
        // else ends above the footer's top.
        QVERIFY(page.words.size() >= 3);
        const PrintedWord &address = page.words.last();
        const PrintedWord &versionWord = page.words.at(page.words.size() - 2);
        QCOMPARE(address.text, QStringLiteral("www.glyphnote.com"));
        QCOMPARE(versionWord.text, version);
        const double footerTop = std::min(versionWord.top, address.top);
        for (qsizetype i = 0; i + 3 < page.words.size(); ++i) {
            const PrintedWord &word = page.words.at(i);
            QVERIFY2(word.bottom <= footerTop,
                     qPrintable(QStringLiteral("%1 reaches %2, the footer starts at %3")
                                    .arg(word.text).arg(word.bottom).arg(footerTop)));
            if (word.text.startsWith(QLatin1Char('L')) && word.text.size() == 3)
                printedLines << word.text;
        }
    }
    // Every line of every sample, once each, in order.
    QStringList expected;
    for (qsizetype i = 0; i < families.size(); ++i)
        expected << sampleLines;
    QCOMPARE(printedLines, expected);
}

void tst_samplesheets::pageSetupOncePerRun()
{
    AppGlobals::ps.reset();
    MatchList *w = resultWindow({{QStringLiteral("DejaVu Sans"), 85.0f}}, {0});

    // Cancelled page setup: nothing printed, the setup kept.
    (*m_dialogs)->answerPageSetup(false);
    w->PrintSamples();
    QVERIFY(AppGlobals::ps);
    QCOMPARE((*m_dialogs)->requests().size(), 1);

    // Every later request goes straight to the print dialog.
    const QString pdf = print(w);
    print(w);
    QCOMPARE((*m_dialogs)->requests().size(), 3);
    QCOMPARE((*m_dialogs)->requests().at(0).kind, ScriptedDialogHost::Kind::PageSetup);
    QCOMPARE((*m_dialogs)->requests().at(1).kind, ScriptedDialogHost::Kind::PrintDialog);
    QCOMPARE((*m_dialogs)->requests().at(2).kind, ScriptedDialogHost::Kind::PrintDialog);
    QVERIFY(QFile::exists(pdf));
}

void tst_samplesheets::printDialogCancelled()
{
    MatchList *w = resultWindow({{QStringLiteral("DejaVu Sans"), 85.0f}}, {0});
    const QString pdf = m_folder->filePath(QStringLiteral("samples.pdf"));
    (*m_dialogs)->answerPrintDialog([pdf](QPrinter &printer) {
        printer.setOutputFileName(pdf);
        return false;
    });
    w->PrintSamples();
    QVERIFY(!QFile::exists(pdf));
}

void tst_samplesheets::symbolModeRowPrintsInItsFamily()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        QSKIP("pdffonts (poppler-utils) is needed to see the printed fonts");
    MainWindow::instance()->SymbolModeCB->setChecked(true);
    AppGlobals::gSampleType = 2;
    AppGlobals::gSampleCustomText = QStringLiteral("Serif");
    MatchList *w = resultWindow({{QStringLiteral("Liberation Serif: A"), 85.0f}}, {0});

    const QString pdf = print(w);

    QVERIFY(pdfLines(pdfPages(pdf)).contains(QStringLiteral("Liberation Serif: A - 85.0% Match")));
    QVERIFY(runTool(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("LiberationSerif")));
}

void tst_samplesheets::unloadedFamilyPrintsNoStandIn()
{
    const QString family = QStringLiteral("Glyphtest S");
    const QByteArray font = test::renamedDejaVuSans(family.toLatin1());
    if (font.isEmpty())
        QSKIP("DejaVu Sans (fonts-dejavu-core) is needed for the font folder");
    QTemporaryDir fonts;
    QVERIFY(test::writeFile(fonts.filePath(QStringLiteral("GlyphtestS.ttf")), font));
    const FolderItemPtr folder = FolderItem::fromPath(fonts.path());
    Fonts::Load(folder, 0);
    AppGlobals::gSampleType = 2;
    AppGlobals::gSampleCustomText = QStringLiteral("Hamburgefonts");
    MatchList *w = resultWindow({{family, 93.7f}, {QStringLiteral("DejaVu Serif"), 80.0f}}, {0, 1});
    Fonts::Unload(folder);

    const QStringList lines = pdfLines(pdfPages(print(w)));

    // The gone family's label, then the notice where its sample would be; the
    // family still there prints as before.
    QCOMPARE(lines.mid(0, 4), (QStringList{family + QStringLiteral(" - 93.7% Match"), UnavailableFamily::notice(),
                                           QStringLiteral("DejaVu Serif - 80.0% Match"), QStringLiteral("Hamburgefonts")}));
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_samplesheets)
#include "tst_samplesheets.moc"
