// The keyboard after an identification run, on a real X server with a window
// manager: the run shows the result window, which takes the keyboard, and
// disables the character field. Once the run has ended (by itself, by Ctrl+.,
// or because a picture opened during it), a letter typed on the keyboard
// lands in the character field. Runs go over the installed families on a
// "DejaVu Sans" (fonts-dejavu-core) letter.
#include <algorithm>
#include <atomic>
#include <thread>

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "support/ActiveWindow.h"
#include "support/LetterImage.h"
#include "support/SendDrop.h"
#include "support/XServer.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "../ui/results/ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");
constexpr std::uint32_t kKeysymK = 'k';

} // namespace

class TstKeyboardAfterRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typedLetterLandsInTheField_data();
    void typedLetterLandsInTheField();
    void bestRowsInViewOverTheMainWindow_data();
    void bestRowsInViewOverTheMainWindow();

protected:
    // Notes every window that has been activated during the test case.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyboardBackInTheMainWindow();

    MainWindow *m_main = nullptr;
    QSet<QObject *> m_activated;
    std::unique_ptr<test::RunCase> m_case;
};

void TstKeyboardAfterRun::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::XServer x;
    QVERIFY(x.waitForWindowManager());
    FileTypes::_Initialize();
}

void TstKeyboardAfterRun::init()
{
    m_activated.clear();
    qApp->installEventFilter(this);
    m_case = std::make_unique<test::RunCase>();
    m_main = m_case->main;
    // The picture canvas takes dropped picture files, as start-up sets it.
    PictureRoutines::setPicTypes();
    m_main->OriginalCanvas_Open();
    m_main->activateWindow();
    test::XServer x;
    QVERIFY(test::waitForActive(m_main->windowHandle(), x));
}

void TstKeyboardAfterRun::cleanup()
{
    qApp->removeEventFilter(this);
    const QString left = m_case->leftovers();
    m_case.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void TstKeyboardAfterRun::cleanupTestCase()
{
    MainWindow::instance()->Close();
    FileTypes::release();
}

// The result window shown by the run asks for the keyboard once the window
// system maps it, which on a busy machine can be after the run has ended; the
// main window takes it back after that. A user types once the windows are up.
bool TstKeyboardAfterRun::keyboardBackInTheMainWindow()
{
    const auto resultWindowSettled = [this] {
        return !hasImplicitInstance<MatchList>() || !MatchList::instance()->isVisible()
            || m_activated.contains(MatchList::instance());
    };
    return QTest::qWaitFor(resultWindowSettled, test::kScreenTimeoutMs)
        && QTest::qWaitForWindowActive(m_main, test::kScreenTimeoutMs);
}

bool TstKeyboardAfterRun::eventFilter(QObject *watched, QEvent *event)
{
    // A window closed during the test may leave its address to a new one.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow() && !m_activated.contains(watched)) {
        m_activated.insert(watched);
        connect(watched, &QObject::destroyed, this, [this](QObject *gone) { m_activated.remove(gone); });
    }
    return QObject::eventFilter(watched, event);
}

void TstKeyboardAfterRun::typedLetterLandsInTheField_data()
{
    // How the run ends, and what the field holds, selected, before "k" is typed.
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("field");
    QTest::newRow("run-ends") << "normal" << "";
    QTest::newRow("stopped-by-ctrl-period") << "stop-key" << "";
    QTest::newRow("picture-opened-by-file-open") << "file-open" << "R";
    QTest::newRow("picture-dropped") << "drop" << "R";
}

void TstKeyboardAfterRun::typedLetterLandsInTheField()
{
    QFETCH(QString, end);
    QFETCH(QString, field);
    const QString r = m_case->folder.filePath(QStringLiteral("r.png"));
    QVERIFY(test::letterImage(QStringLiteral("R")).save(r));
    m_main->EditField1->setText(QStringLiteral("g"));
    if (end == QLatin1String("stop-key")) {
        // A symbol-mode run on a large picture: each family takes a while.
        m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("A"), 240, 320));
        m_main->SymbolModeCB->setChecked(true);
    } else {
        m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    }
    if (end == QLatin1String("file-open"))
        m_case->dialogs->answerOpenFile(r);

    // Ctrl+. from the keyboard once the run works on a family after the first.
    std::atomic<bool> runEnded{false};
    std::thread keyboard;
    if (end == QLatin1String("stop-key")) {
        const QStringList families = Identify::buildFamilyList();
        QVERIFY(families.size() >= 3);
        keyboard = std::thread([&runEnded, families] {
            test::XServer x;
            while (!runEnded) {
                if (families.indexOf(test::familyAtWork()) >= 1) {
                    x.pressCancelChord(0);
                    x.sync();
                    return;
                }
                QThread::msleep(2);
            }
        });
    }
    // A picture opened at the run's first event point, with the result window in front.
    QTimer::singleShot(0, m_main, [&] {
        if (end == QLatin1String("file-open")) {
            dispatchMenuCommand(*m_main->FileOpen());
        } else if (end == QLatin1String("drop")) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(r)});
            test::sendDrop(m_main->OriginalCanvas, data);
        }
    });
    m_main->_FontRecognize_Action();
    runEnded = true;
    if (keyboard.joinable())
        keyboard.join();
    m_main->SymbolModeCB->setChecked(false);

    QVERIFY(!m_main->isRunning());
    QCOMPARE(m_main->EditField1->text(), field);
    // The main window has the keyboard again without a click, and a letter
    // typed goes into the field, replacing what it holds.
    QVERIFY(keyboardBackInTheMainWindow());
    test::XServer x;
    x.press(kKeysymK);
    x.sync();
    QTRY_COMPARE_WITH_TIMEOUT(m_main->EditField1->text(), QStringLiteral("k"), test::kScreenTimeoutMs);
}

void TstKeyboardAfterRun::bestRowsInViewOverTheMainWindow_data()
{
    QTest::addColumn<bool>("closedDuringTheRun");
    QTest::newRow("result-window-open-throughout") << false;
    QTest::newRow("result-window-back-after-a-close") << true;
}

void TstKeyboardAfterRun::bestRowsInViewOverTheMainWindow()
{
    // A main window as wide as the screen, halfway down it: no side has room
    // for the result window, which goes over the main window. At the run's
    // end the main window takes the keyboard back and the result window, also
    // one that came back after a close during the run, stays above it.
    QFETCH(bool, closedDuringTheRun);
    test::XServer x;
    const QRect area = m_main->availableArea();
    const QMargins decorations = x.frameExtents(std::uint32_t(m_main->winId()));
    m_main->setWidth(area.width() - decorations.left() - decorations.right());
    const int frameHeight = m_main->frameGeometry().height();
    const QPoint mainAt(area.left(), area.top() + (area.height() - frameHeight) / 2);
    m_main->moveFrameTo(mainAt);
    const auto frameOf = [&x](const QWidget *w) {
        return w->geometry().marginsAdded(x.frameExtents(std::uint32_t(w->winId())));
    };
    QTRY_COMPARE_WITH_TIMEOUT(frameOf(m_main).topLeft(), mainAt, test::kScreenTimeoutMs);
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    bool closed = false;
    if (closedDuringTheRun) {
        // At the run's first event point, once it has shown the result window.
        QTimer::singleShot(0, m_main, [&closed] {
            closed = hasImplicitInstance<MatchList>();
            MatchList::instance()->Close();
        });
    }
    m_main->_FontRecognize_Action();
    QVERIFY(!m_main->isRunning());
    QCOMPARE(closed, closedDuringTheRun);
    QVERIFY(hasImplicitInstance<MatchList>());
    MatchList *results = MatchList::instance();
    QVERIFY(results->ListBox1->ListCount() > 0);

    QVERIFY(keyboardBackInTheMainWindow());
    QTRY_VERIFY_WITH_TIMEOUT(!x.frameExtents(std::uint32_t(results->winId())).isNull()
                                 && frameOf(results).intersects(frameOf(m_main)),
                             test::kScreenTimeoutMs);
    const auto above = [&x, results, this] {
        const std::vector<std::uint32_t> order = x.stackingOrder();
        const auto at = [&order](const QWidget *w) {
            return std::find(order.begin(), order.end(), std::uint32_t(w->winId())) - order.begin();
        };
        return at(results) < std::ptrdiff_t(order.size()) && at(results) > at(m_main);
    };
    QTRY_VERIFY_WITH_TIMEOUT(above(), test::kScreenTimeoutMs);
    // The keyboard is the main window's still.
    x.press(kKeysymK);
    x.sync();
    QTRY_COMPARE_WITH_TIMEOUT(m_main->EditField1->text(), QStringLiteral("k"), test::kScreenTimeoutMs);
    QVERIFY(above());
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstKeyboardAfterRun)
#include "tst_keyboardafterrun.moc"
