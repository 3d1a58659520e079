// The selected result's sample: the glyph scaled to the picture's size, pure
// black on white, in the main window's sample canvas; widening of the main
// window; symbol-mode rows; the text preview's font; no picture.
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "app/MenuBar1.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/ui/Beep.h"
#include "framework/ui/TestApplication.h"
#include "support/PictureCompare.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/controls/TextCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"
#include "ui/windows/TextPreview.h"

#include "ResultsFixture.h"

using namespace glyphnote;
namespace PR = glyphnote::PictureRoutines;

namespace {

// What the sample canvas should show for character in family at w x h.
PicturePtr expectedSample(const QString &family, const QString &character, int w, int h)
{
    // The family's glyph is rendered at w x h, trimmed of its blank margins and squished back to w
    // x h, so the expected glyph fills the scanned picture's size whatever the font's side
    // bearings; the result is always exactly w by h.
    const PicturePtr sample = PR::squish(PR::TrimPicture(PR::RenderText(w, h, family, character, false, 2, 1.0f)), w, h);
    // Grayscale then a threshold at 128 bring the expected picture to the same pure black-on-white
    // form that onlyBlackAndWhite demands of the shown canvas, so both are compared in one form.
    PR::Grayscale(sample);
    PR::Threshold(sample, 128);
    return sample;
}

// Every pixel must be exactly black or exactly white; a picture with no pixels passes.
bool onlyBlackAndWhite(const PicturePtr &p)
{
    for (int y = 0; y < p->Height(); ++y) {
        for (int x = 0; x < p->Width(); ++x) {
            // The top byte is masked off so only the colour counts and the alpha channel cannot
            // make a black or white pixel fail.
            const QRgb c = p->image().pixel(x, y) & 0xFFFFFF;
            if (c != 0 && c != 0xFFFFFF)
                return false;
        }
    }
    return true;
}

// The result window holding one row with this font cell; nothing selected.
MatchList *windowWithRow(const QString &cell, const QString &matchChar)
{
    MatchList *w = MatchList::instance();
    // The character is set before the row is added; a symbol-mode row takes its character from its
    // own cell instead, as the symbolModeRows cases show.
    w->matchChar = matchChar;
    w->addFont(cell, 90.0f);
    // Timer1_Action runs after addFont, as in the sample-sheet tests, before any test selects row
    // 0.
    w->Timer1_Action();
    return w;
}

} // namespace

class tst_selectionsample : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void sampleOfTheSelectedFont();
    void widening_data();
    void widening();
    void symbolModeRows_data();
    void symbolModeRows();
    void previewClosedStaysClosed();
    void noPictureBeeps();

private:
    // Set by init from cleanMainWindow and used by every test for the scanned picture, the sample
    // canvas and the window width.
    MainWindow *m_main = nullptr;
    std::unique_ptr<test::AppFolderScope> m_folder;
    std::unique_ptr<ScriptedDialogScope> m_dialogs; // any dialog here is unexpected
};

void tst_selectionsample::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_dialogs = std::make_unique<ScriptedDialogScope>();
    m_main = test::cleanMainWindow();
    // Each test starts with no poster on the sample canvas.
    m_main->SampleCanvas->SetPoster(nullptr);
}

void tst_selectionsample::cleanup()
{
    test::closeResultWindow();
    // The preview is closed only when one exists, because previewClosedStaysClosed checks that
    // hasImplicitInstance stays false after a selection.
    if (hasImplicitInstance<TextPreview>())
        TextPreview::instance()->Close();
    // Deferred deletes are flushed so the closed windows are gone before the next test's init.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked while the scope is still alive; resetting it first would lose the count.
    QCOMPARE((*m_dialogs)->unexpectedDialogs(), 0);
    m_dialogs.reset();
    m_folder.reset();
}

void tst_selectionsample::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void tst_selectionsample::sampleOfTheSelectedFont()
{
    // The scan is DejaVu Sans at 40 x 50, but the sample must come from the selected row's family,
    // DejaVu Serif, at the scan's size.
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    // The preview is opened before the selection so its font can be checked afterwards.
    TextPreview *preview = TextPreview::instance();
    MatchList *w = windowWithRow(QStringLiteral("DejaVu Serif"), QStringLiteral("g"));

    w->ListBox1->setListIndex(0);

    const PicturePtr shown = m_main->SampleCanvas->BufferPic;
    QVERIFY(shown);
    QCOMPARE(shown->Width(), 40);
    QCOMPARE(shown->Height(), 50);
    QVERIFY(onlyBlackAndWhite(shown));
    GN_COMPARE_PICTURES(shown, expectedSample(QStringLiteral("DejaVu Serif"), QStringLiteral("g"), 40, 50));
    QCOMPARE(preview->TextCanvas1->TextFont, QStringLiteral("DejaVu Serif"));
    QCOMPARE(m_main->Width(), 300); // 2 x 40 + 40 fits already
}

void tst_selectionsample::widening_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("pictureHeight");
    QTest::addColumn<int>("expectedWidth");
    // The expected width is capped at the primary screen's width.
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    // The required width is twice the picture's width plus 40: 2 x 100 + 40 = 240 fits in 300,
    // while 2 x 200 + 40 = 440 widens the window.
    QTest::newRow("100 x 120 keeps 300") << 100 << 120 << 300;
    QTest::newRow("200 x 80 grows to 440") << 200 << 80 << std::min(440, screen);
}

void tst_selectionsample::widening()
{
    QFETCH(int, pictureWidth);
    QFETCH(int, pictureHeight);
    QFETCH(int, expectedWidth);
    m_main->setScannedpic(
        test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), pictureWidth, pictureHeight));
    MatchList *w = windowWithRow(QStringLiteral("DejaVu Sans"), QStringLiteral("g"));

    w->ListBox1->setListIndex(0);

    QCOMPARE(m_main->Width(), expectedWidth);
    QVERIFY(m_main->SampleCanvas->BufferPic);
    QCOMPARE(m_main->SampleCanvas->BufferPic->Width(), pictureWidth);
}

void tst_selectionsample::symbolModeRows_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("symbolMode");
    QTest::addColumn<QString>("previewFont"); // empty: the preview keeps its font
    QTest::addColumn<QString>("sampleFamily"); // empty: no sample
    QTest::addColumn<QString>("sampleCharacter");
    QTest::newRow("family and letter") << QStringLiteral("Liberation Sans: A") << true
                                       << QStringLiteral("Liberation Sans") << QStringLiteral("Liberation Sans")
                                       << QStringLiteral("A");
    // The character after "Liberation Sans: " is a space: the preview keeps its font and no sample
    // is drawn.
    QTest::newRow("space character") << QStringLiteral("Liberation Sans:  ") << true << QString() << QString()
                                     << QString();
    QTest::newRow("colon character") << QStringLiteral("Liberation Sans: :") << true << QString() << QString()
                                     << QString();
    // A cell without ": " yields nothing in symbol mode.
    QTest::newRow("ordinary row in symbol mode") << QStringLiteral("Liberation Sans") << true << QString()
                                                 << QString() << QString();
    // The whole cell is taken as the font name, which no family has: nothing
    // is drawn under it in a stand-in face.
    QTest::newRow("symbol row outside symbol mode") << QStringLiteral("DejaVu Sans: A") << false
                                                    << QStringLiteral("DejaVu Sans: A") << QString() << QString();
}

void tst_selectionsample::symbolModeRows()
{
    QFETCH(QString, cell);
    QFETCH(bool, symbolMode);
    QFETCH(QString, previewFont);
    QFETCH(QString, sampleFamily);
    QFETCH(QString, sampleCharacter);
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("A"), 40, 50));
    m_main->SymbolModeCB->setChecked(symbolMode);
    TextPreview *preview = TextPreview::instance();
    // A marker font, so an unchanged preview font can be told apart from a changed one.
    preview->TextCanvas1->TextFont = QStringLiteral("Before");
    // matchChar is "g" while the "family and letter" case expects a sample of "A", so the
    // character must come from the cell.
    MatchList *w = windowWithRow(cell, QStringLiteral("g"));

    w->ListBox1->setListIndex(0);

    // An empty previewFont stands for "kept the marker".
    QCOMPARE(preview->TextCanvas1->TextFont, previewFont.isEmpty() ? QStringLiteral("Before") : previewFont);
    if (sampleFamily.isEmpty()) {
        QVERIFY(!m_main->SampleCanvas->BufferPic);
    } else {
        QVERIFY(m_main->SampleCanvas->BufferPic);
        GN_COMPARE_PICTURES(m_main->SampleCanvas->BufferPic, expectedSample(sampleFamily, sampleCharacter, 40, 50));
    }
}

void tst_selectionsample::previewClosedStaysClosed()
{
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    // No preview is opened here.
    MatchList *w = windowWithRow(QStringLiteral("DejaVu Sans"), QStringLiteral("g"));
    w->ListBox1->setListIndex(0);
    // Selecting a row must not open the preview, yet the sample is still drawn.
    QVERIFY(!hasImplicitInstance<TextPreview>());
    QVERIFY(m_main->SampleCanvas->BufferPic);
}

void tst_selectionsample::noPictureBeeps()
{
    // The failure reaches the application's handler: one beep, nothing else.
    auto *app = static_cast<TestApplication *>(Application::instance());
    // Both counts are taken before the selection so only its effect is measured.
    const qsizetype exceptions = app->exceptions.size();
    const int beeps = beepCount();
    TextPreview *preview = TextPreview::instance();
    // No scanned picture is set in this test.
    MatchList *w = windowWithRow(QStringLiteral("DejaVu Serif"), QStringLiteral("g"));

    w->ListBox1->setListIndex(0);

    QCOMPARE(app->exceptions.size(), exceptions + 1);
    QCOMPARE(beepCount(), beeps + 1);
    // The preview's font still follows the selection even though the sample fails.
    QCOMPARE(preview->TextCanvas1->TextFont, QStringLiteral("DejaVu Serif"));
    QVERIFY(!m_main->SampleCanvas->BufferPic);
    // Without a picture the window keeps its width of 300.
    QCOMPARE(m_main->Width(), 300);
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_selectionsample)
#include "tst_selectionsample.moc"
