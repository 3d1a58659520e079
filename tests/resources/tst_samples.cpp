// The sample pictures the build lays into the application folder, tried as a
// newcomer tries them: File > Open on the sample, the proposed character
// accepted as it stands, Identify over the families installed here
// (fonts-dejavu-core, fonts-liberation and fonts-urw-base35 at the least),
// with the preferences a first start has. The proposal is the character that
// the sample's name gives, and so is the first row of the result: the family
// of the name ("g-NimbusSans.gif": "g", "Nimbus Sans"), ahead of the second.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "app/MenuBar1.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "../ui/results/ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kSamples = QStringLiteral(GLYPHNOTE_APP_DIR "/samples");

} // namespace

class TstSamples : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void familyOfTheNameComesFirst_data();
    void familyOfTheNameComesFirst();

private:
    std::unique_ptr<test::RunCase> m_case;
};

void TstSamples::init()
{
    m_case = std::make_unique<test::RunCase>();
}

void TstSamples::cleanup()
{
    const QString left = m_case->leftovers();
    m_case.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void TstSamples::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void TstSamples::familyOfTheNameComesFirst_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(kSamples).entryList(QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(kSamples + QStringLiteral(" holds no samples")));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TstSamples::familyOfTheNameComesFirst()
{
    QFETCH(QString, file);
    // The character, "-" and the family without its spaces lead the name.
    static const QRegularExpression named(QStringLiteral("^(.)-([A-Za-z0-9]+)"));
    const QRegularExpressionMatch name = named.match(file);
    QVERIFY2(name.hasMatch(), "the name gives no character and family");
    const QString character = name.captured(1);
    const QString family = name.captured(2);

    MainWindow *main = m_case->main;
    m_case->dialogs->answerOpenFile(QDir(kSamples).filePath(file));
    dispatchMenuCommand(*main->FileOpen());
    QVERIFY2(main->scannedpic(), "the sample opened as no picture");
    QCOMPARE(main->EditField1->text(), character);

    main->RecogBtn_Action();

    QVERIFY(hasImplicitInstance<MatchList>());
    const MatchListBox *list = MatchList::instance()->ListBox1;
    QVERIFY(list->ListCount() >= 2);
    QString first = list->Cell(0, 0);
    QVERIFY2(first.remove(u' ') == family,
             qPrintable(QStringLiteral("first %1 (%2), then %3 (%4)")
                            .arg(list->Cell(0, 0), list->Cell(0, 1), list->Cell(1, 0), list->Cell(1, 1))));
    QVERIFY2(list->CellNumber(0, 1) > list->CellNumber(1, 1), "the first row only ties with the second");
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstSamples)
#include "tst_samples.moc"
