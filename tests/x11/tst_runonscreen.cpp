// The identification run on a real X server with a window manager, where the
// run holds the thread and lets events through only at its event points:
// Ctrl+. pressed on the keyboard while the run is in its loop, and the status
// line counting through the families on screen meanwhile.
#include <atomic>
#include <thread>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "framework/ui/TestApplication.h"
#include "support/XServer.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"

#include "../ui/results/ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");

// How many symbol-mode results each family gave, in the order they came.
QList<QPair<QString, int>> resultsPerFamily(const MatchList *w)
{
    QList<QPair<QString, int>> families;
    for (const QString &entry : w->pendingResults()) {
        const QString family = entry.left(entry.indexOf(QLatin1String(": ")));
        if (families.isEmpty() || families.last().first != family)
            families.append({family, 0});
        ++families.last().second;
    }
    return families;
}

} // namespace

class TstRunOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cancelChordDuringRunStopsAfterTheFamilyAtHand();
    void statusLineCountsOnScreen();

private:
    // A symbol-mode run over the given families (all of them when empty).
    void prepareSymbolRun(const QStringList &families);

    MainWindow *m_main = nullptr;
    std::unique_ptr<test::AppFolderScope> m_folder;
};

void TstRunOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::XServer x;
    QVERIFY(x.waitForWindowManager());
}

void TstRunOnScreen::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_main = test::cleanMainWindow();
    m_main->activateWindow();
    if (!QTest::qWaitForWindowActive(m_main, 2000)) {
        // The window manager may keep the focus where it was: take it as a click would.
        test::XServer x;
        x.focus(std::uint32_t(m_main->winId()));
        QVERIFY(QTest::qWaitForWindowActive(m_main));
    }
}

void TstRunOnScreen::cleanup()
{
    QVERIFY(!m_main->isRunning());
    m_main->SymbolModeCB->setChecked(false);
    Fonts::badfonts.clear();
    test::closeResultWindow();
    m_folder.reset();
}

void TstRunOnScreen::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void TstRunOnScreen::prepareSymbolRun(const QStringList &families)
{
    // A picture large enough that one family's 256 renderings take a while.
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 120, 160));
    m_main->EditField1->setText(QStringLiteral("A"));
    m_main->SymbolModeCB->setChecked(true);
    if (!families.isEmpty()) {
        Fonts::badfonts = Identify::buildFamilyList();
        for (const QString &family : families)
            Fonts::badfonts.removeAll(family);
    }
}

void TstRunOnScreen::cancelChordDuringRunStopsAfterTheFamilyAtHand()
{
    prepareSymbolRun({});
    const QStringList families = Identify::buildFamilyList();
    QVERIFY(families.size() >= 4);

    // The run lets events through before its first family: from there the
    // keyboard presses Ctrl+. a little later, while the run is rendering and
    // dispatches nothing.
    test::XServer keyboard;
    QVERIFY(keyboard.isConnected());
    bool pressedInTheLoop = false;
    QTimer::singleShot(0, m_main, [&] {
        pressedInTheLoop = m_main->isRunning();
        keyboard.pressCancelChord(300);
    });

    m_main->_FontRecognize_Action();

    QVERIFY(pressedInTheLoop);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    // The run went on no further than the family at hand when the keys came,
    // and completed it: whole families from the start of the list, each with
    // all of its 256 codes.
    const QList<QPair<QString, int>> done = resultsPerFamily(MatchList::instance());
    QVERIFY2(!done.isEmpty() && done.size() < families.size(),
             qPrintable(QStringLiteral("%1 of %2 families").arg(done.size()).arg(families.size())));
    for (int i = 0; i < done.size(); ++i) {
        QCOMPARE(done.at(i).first, families.at(i));
        QCOMPARE(done.at(i).second, 256);
    }
}

void TstRunOnScreen::statusLineCountsOnScreen()
{
    const QStringList families = Identify::buildFamilyList().mid(0, 6);
    prepareSymbolRun(families);
    const auto window = std::uint32_t(m_main->winId());
    const QRect status(m_main->statustext->mapTo(m_main, QPoint(0, 0)), m_main->statustext->size());

    // Another thread, with its own X connection, watches what the server shows
    // where the status line is while the run holds the program's thread.
    std::atomic<bool> runEnded{false};
    QList<QImage> shown;
    std::thread watcher([&] {
        test::XServer screen;
        while (!runEnded) {
            const QImage now = screen.grab(window, status);
            if (!now.isNull() && (shown.isEmpty() || now != shown.last()))
                shown.append(now);
            QThread::msleep(30);
        }
    });
    m_main->_FontRecognize_Action();
    runEnded = true;
    watcher.join();

    // "Matching Fonts", then the line of family 0 painted at the first event
    // point, then at least two more family lines painted by the run itself.
    QVERIFY2(shown.size() >= 4, qPrintable(QStringLiteral("%1 different status lines seen").arg(shown.size())));
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstRunOnScreen)
#include "tst_runonscreen.moc"
