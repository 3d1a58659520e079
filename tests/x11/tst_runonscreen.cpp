// The identification run on a real X server with a window manager, where the
// run holds the thread and lets events through only at its event points:
// Ctrl+. pressed on the keyboard while the run is in its loop, and the status
// line that the run paints on screen meanwhile.
#include <algorithm>
#include <atomic>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "app/MenuBar1.h"
#include "engine/identify/CharacterScore.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/RunText.h"
#include "framework/ui/TestApplication.h"
#include "support/ActiveWindow.h"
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
    // A symbol-mode run over every installed family on a picture large enough
    // that each family's 256 renderings take a while in any build; the tests
    // stop it with Ctrl+. once they have what they need.
    void prepareSymbolRun();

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
    test::XServer x;
    QVERIFY(test::waitForActive(m_main->windowHandle(), x));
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

void TstRunOnScreen::prepareSymbolRun()
{
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 240, 320));
    m_main->EditField1->setText(QStringLiteral("A"));
    m_main->SymbolModeCB->setChecked(true);
}

void TstRunOnScreen::cancelChordDuringRunStopsAfterTheFamilyAtHand()
{
    prepareSymbolRun();
    const QStringList families = Identify::buildFamilyList();
    QVERIFY(families.size() >= 4);

    // The keyboard, on a thread of its own, presses Ctrl+. once the run is
    // rendering a family after the first (so past its first event point),
    // noting the family at work just before the keys go out and again once
    // the server has carried them out: the keys reached the server between.
    std::atomic<bool> runEnded{false};
    QString atSend;
    QString atArrival;
    bool sent = false;
    std::thread keyboard([&] {
        test::XServer x;
        while (!runEnded) {
            const QString family = test::familyAtWork();
            const qsizetype at = families.indexOf(family);
            if (at >= 1 && at < families.size() - 1) {
                atSend = family;
                x.pressCancelChord(0);
                x.sync();
                atArrival = test::familyAtWork();
                sent = true;
                return;
            }
            QThread::msleep(2);
        }
    });
    m_main->_FontRecognize_Action();
    runEnded = true;
    keyboard.join();

    QVERIFY2(sent, "the run ended before the keyboard found it at work");
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    // The family at hand when the keys arrived; when the run moved on in the
    // moment between the two readings, either of the two.
    const qsizetype first = families.indexOf(atSend);
    const qsizetype last = atArrival.isEmpty() ? first + 1 : families.indexOf(atArrival);
    QVERIFY(last >= first);

    // The run completed that family, every one of its 256 codes that the
    // family has a glyph for, and started none after it: whole families from
    // the start of the list.
    const QList<QPair<QString, int>> done = resultsPerFamily(MatchList::instance());
    QVERIFY(!done.isEmpty());
    QVERIFY2(done.size() - 1 >= first && done.size() - 1 <= last,
             qPrintable(QStringLiteral("keys arrived at family %1 (%2) or up to %3; the run ended after %4 (%5)")
                            .arg(first)
                            .arg(atSend)
                            .arg(last)
                            .arg(done.size() - 1)
                            .arg(done.last().first)));
    const PicturePtr scanned = m_main->scannedpic();
    for (int i = 0; i < done.size(); ++i) {
        QCOMPARE(done.at(i).first, families.at(i));
        int scored = 0;
        for (int code = 0; code < 256; ++code) {
            if (Identify::scoreCharacter(scanned, families.at(i), Identify::symbolCharacter(code), scanned->Width(),
                                         scanned->Height()))
                ++scored;
        }
        QCOMPARE(done.at(i).second, scored);
    }
}

void TstRunOnScreen::statusLineCountsOnScreen()
{
    prepareSymbolRun();
    const auto window = std::uint32_t(m_main->winId());
    // The left part of the status line, where the count and the family name
    // change: right after a widening or narrowing the window on the server can
    // still have its old width for a while, and a grab past its edge fails.
    const QRect status(m_main->statustext->mapTo(m_main, QPoint(0, 0)),
                       QSize(std::min(m_main->statustext->width(), 200), m_main->statustext->height()));

    // The event passes inside the run paint nothing of the main window: the
    // update request each would deliver is dropped as the pass begins. So a
    // status line that reaches the screen was painted by the run itself, while
    // it held the thread. The first pass that finds a family's line marks the
    // start of the font loop.
    std::atomic<bool> loopStarted{false};
    const QMetaObject::Connection passes =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [&] {
            QCoreApplication::removePostedEvents(m_main, QEvent::UpdateRequest);
            if (m_main->statustext->text().startsWith(QLatin1String("Complete: ")))
                loopStarted = true;
        });

    // Another thread, with its own X connection, watches what the server
    // shows where the status line is, from the start of the font loop on;
    // once it has seen the line change twice, it stops the run with Ctrl+.
    std::atomic<bool> runEnded{false};
    int changes = 0;
    std::thread watcher([&] {
        test::XServer screen;
        QImage shown;
        bool pressed = false;
        while (!runEnded) {
            if (loopStarted) {
                const QImage now = screen.grab(window, status);
                if (!now.isNull() && !shown.isNull() && now != shown)
                    ++changes;
                if (!now.isNull())
                    shown = now;
                if (changes >= 2 && !pressed) {
                    screen.pressCancelChord(0);
                    pressed = true;
                }
            }
            QThread::msleep(20);
        }
    });
    m_main->_FontRecognize_Action();
    runEnded = true;
    watcher.join();
    disconnect(passes);
    // The window had no update delivered during the run: bring it up to date.
    m_main->repaint();

    QVERIFY(loopStarted);
    QVERIFY2(changes >= 2, qPrintable(QStringLiteral("the status line changed %1 times on screen").arg(changes)));
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstRunOnScreen)
#include "tst_runonscreen.moc"
