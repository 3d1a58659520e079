// Where the program puts its windows, on a real X server with a window
// manager whose decorations (title bars, borders) are real: every window the
// program places stays on the screen's available area, title bar included, and
// the result window leaves the sample in view when the main window widens, but
// stays where the user put it when the widened main window does not reach it.
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "app/MenuBar1.h"
#include "framework/ui/TestApplication.h"
#include "support/XServer.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "../ui/results/ResultsFixture.h"

using namespace glyphnote;

namespace {

// Lists DejaVu Sans for a "g" and selects it, which renders its sample beside
// the picture (and widens the main window for a wide one).
void selectDejaVuSansG(MatchList *w)
{
    w->matchChar = QStringLiteral("g");
    w->addFont(QStringLiteral("DejaVu Sans"), 99.9f);
    w->Timer1_Action();
    w->ListBox1->setListIndex(0);
}

// The window's outer frame as the window manager drew it.
QRect drawnFrame(test::XServer &x, const QWidget *window)
{
    return window->geometry().marginsAdded(x.frameExtents(std::uint32_t(window->winId())));
}

// Waits until the window manager has framed the window and let it settle.
bool framed(test::XServer &x, const QWidget *window)
{
    const bool done = QTest::qWaitFor(
        [&] {
            return !x.frameExtents(std::uint32_t(window->winId())).isNull() && window->windowHandle()->isExposed();
        },
        10000);
    QTest::qWait(100); // the frame's position reaches Qt in the events that follow it
    return done;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TstPlacementOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void resultWindowBesideAMainWindowAtTheTop();
    void wideSampleKeepsBothWindowsOnScreen();
    void resultWindowLeftOfTheMainWindowStaysWhenItWidens();

private:
    MainWindow *m_main = nullptr;
    std::unique_ptr<test::AppFolderScope> m_folder;
    test::XServer m_x;
};

void TstPlacementOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.waitForWindowManager());
}

void TstPlacementOnScreen::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_main = test::cleanMainWindow();
    QVERIFY(framed(m_x, m_main));
}

void TstPlacementOnScreen::cleanup()
{
    test::closeResultWindow();
    m_folder.reset();
}

void TstPlacementOnScreen::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void TstPlacementOnScreen::resultWindowBesideAMainWindowAtTheTop()
{
    // The main window's content area at the very top of the screen, as a
    // window not yet placed by the window manager reports itself: the result
    // window beside it must still show its title bar.
    m_main->setGeometry(QRect(QPoint(0, 0), m_main->size()));
    QTRY_COMPARE(m_main->Top(), 0);
    MatchList *w = MatchList::instance();
    QVERIFY(framed(m_x, w));
    const QRect area = w->availableArea();
    const QRect frame = drawnFrame(m_x, w);
    QVERIFY2(area.contains(frame), qPrintable(describe(frame) + QStringLiteral(" on ") + describe(area)));
    QVERIFY(w->Left() >= m_main->Left() + m_main->Width() + 12); // still beside the main window
}

void TstPlacementOnScreen::wideSampleKeepsBothWindowsOnScreen()
{
    // A result window beside the main window, then a sample wider than half
    // the screen: the main window widens as far as the screen allows.
    m_main->moveFrameTo(QPoint(400, 100));
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 700, 200));
    MatchList *w = MatchList::instance();
    QVERIFY(framed(m_x, w));
    selectDejaVuSansG(w);
    QVERIFY(framed(m_x, m_main));
    QVERIFY(framed(m_x, w));

    const QRect area = m_main->availableArea();
    const QRect mainFrame = drawnFrame(m_x, m_main);
    const QRect resultFrame = drawnFrame(m_x, w);
    const QRect sample(m_main->SampleCanvas->mapToGlobal(QPoint(0, 0)), m_main->SampleCanvas->size());
    QVERIFY2(mainFrame.width() > area.width() - 20, qPrintable(describe(mainFrame))); // widened
    QVERIFY2(area.contains(mainFrame), qPrintable(describe(mainFrame) + QStringLiteral(" on ") + describe(area)));
    QVERIFY2(area.contains(resultFrame), qPrintable(describe(resultFrame) + QStringLiteral(" on ") + describe(area)));
    QVERIFY2(!resultFrame.intersects(sample),
             qPrintable(describe(resultFrame) + QStringLiteral(" covers the sample at ") + describe(sample)));

    // The next result window, for a small picture, opens on the screen too.
    test::closeResultWindow();
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    MatchList *next = MatchList::instance();
    QVERIFY(framed(m_x, next));
    const QRect nextFrame = drawnFrame(m_x, next);
    QVERIFY2(area.contains(nextFrame), qPrintable(describe(nextFrame) + QStringLiteral(" on ") + describe(area)));
}

void TstPlacementOnScreen::resultWindowLeftOfTheMainWindowStaysWhenItWidens()
{
    // The user keeps the result window left of the main window; a sample that
    // widens the main window (to the right) leaves it where it is.
    m_main->moveFrameTo(QPoint(500, 100));
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 200, 200));
    MatchList *w = MatchList::instance();
    QVERIFY(framed(m_x, w));
    w->moveFrameTo(QPoint(20, 100));
    QVERIFY(framed(m_x, w));
    const QRect before = drawnFrame(m_x, w);
    const int widthBefore = m_main->Width();
    QVERIFY2(before.right() < drawnFrame(m_x, m_main).left(), qPrintable(describe(before)));

    selectDejaVuSansG(w);
    QVERIFY(framed(m_x, m_main));
    QVERIFY(framed(m_x, w));

    QVERIFY2(m_main->Width() > widthBefore, qPrintable(QString::number(m_main->Width()))); // widened
    QCOMPARE(drawnFrame(m_x, w), before);
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstPlacementOnScreen)
#include "tst_placementonscreen.moc"
