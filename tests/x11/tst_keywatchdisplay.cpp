// The display Qt was told on its command line (-display) while $DISPLAY names
// none: the X key watch connects where Qt's windows are and sees Ctrl+.
// pressed in them while nothing dispatches events, and the hand-over between
// launches is named after that display.
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "framework/ui/DocumentHandOver.h"
#include "framework/ui/X11KeyWatch.h"
#include "support/ActiveWindow.h"
#include "support/XServer.h"

using namespace glyphnote;

class TstKeyWatchDisplay : public QObject
{
    Q_OBJECT

public:
    explicit TstKeyWatchDisplay(const QByteArray &display)
        : m_display(display)
    {
    }

private slots:
    void initTestCase();
    void connectsToQtsDisplay();
    void handOverIsPerQtsDisplay();
    void seesCancelChordWhileNothingDispatches();

private:
    QByteArray m_display; // the virtual server, named to Qt with -display only
};

void TstKeyWatchDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(qEnvironmentVariableIsEmpty("DISPLAY"));
    test::XServer x(m_display.constData());
    QVERIFY(x.waitForWindowManager());
}

void TstKeyWatchDisplay::connectsToQtsDisplay()
{
    QVERIFY(X11KeyWatch::isWatching());
    QCOMPARE(X11KeyWatch::displayName(), QString::fromLocal8Bit(m_display));
}

void TstKeyWatchDisplay::handOverIsPerQtsDisplay()
{
    // Launches find each other per display: the one Qt shows its windows on.
    QString display = QString::fromLocal8Bit(m_display);
    display.remove(QRegularExpression(QStringLiteral("\\.[0-9]+$")));
    QCOMPARE(DocumentHandOver::displayName(), QStringLiteral("xcb:") + display);
}

void TstKeyWatchDisplay::seesCancelChordWhileNothingDispatches()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    test::XServer x(m_display.constData());
    QVERIFY(test::waitForActive(window.windowHandle(), x));
    // The watch starts watching the window, and what came before is read away.
    X11KeyWatch::newestCancelPress(std::nullopt);

    test::XServer keyboard(m_display.constData());
    QVERIFY(keyboard.isConnected());
    keyboard.pressCancelChord(0);

    // No event processing from here on: only the watch's own connection can
    // learn of the press.
    std::optional<std::uint32_t> press;
    const QDeadlineTimer deadline(test::kScreenTimeoutMs);
    while (!press && !deadline.hasExpired()) {
        press = X11KeyWatch::newestCancelPress(std::nullopt);
        if (!press)
            QThread::msleep(20);
    }
    QVERIFY(press);
}

int main(int argc, char *argv[])
{
    // Qt learns the display from its command line; $DISPLAY names none.
    QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    QByteArray option("-display");
    std::vector<char *> arguments(argv, argv + argc);
    if (!display.isEmpty())
        arguments.insert(arguments.begin() + 1, {option.data(), display.data()});
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    TstKeyWatchDisplay test(display);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_keywatchdisplay.moc"
