// Sample sheets printed into a real PDF through the scripted print dialog and
// read back with pdftotext and pdffonts: labels in list order, the three sample
// kinds, character-wise breaking, page breaks with the footer on every page,
// page setup asked once per run, cancelling, and symbol-mode rows.
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "framework/services/PrinterSetup.h"
#include "framework/ui/TestApplication.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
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
    void pageSetupOncePerRun();
    void printDialogCancelled();
    void symbolModeRowPrintsInItsFamily();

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

GLYPHNOTE_RESULTS_TEST_MAIN(tst_samplesheets)
#include "tst_samplesheets.moc"
