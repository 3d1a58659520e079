// The update check against hostile servers on 127.0.0.1: binary and markup
// replies, a 100 MB reply (the client keeps 64 KiB and hangs up), and a server
// that trickles one byte per second for ever (the wait ends at the client's
// overall bound, well before a byte-restarted silence time-out would). Each
// ends in the outcome the reply's first part gives, never in a hang.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "framework/services/HTTPSocket.h"
#include "framework/ui/TestApplication.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

constexpr qint64 kHugeBody = 100 * 1024 * 1024;

// An HTTP server whose answer is a head and then a body of `length` bytes made
// by repeating `pattern` after `start`, sent as the client takes it, or
// trickled one byte per second without end.
class HostileServer : public QObject
{
public:
    QByteArray start;
    QByteArray pattern;
    qint64 length = 0;
    bool trickle = false;

    qint64 sent = 0;       // body bytes handed to the socket
    bool hungUp = false;   // the client closed before the body was complete

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    HostileServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { hungUp = trickle || sent < length; });
            }
        });
    }

private:
    QByteArray bodyBytes(qint64 from, qint64 count) const
    {
        QByteArray out;
        out.reserve(count);
        for (qint64 i = from; i < from + count; ++i)
            out += i < start.size() ? start[i] : pattern[(i - start.size()) % pattern.size()];
        return out;
    }

    void answer(QTcpSocket *socket)
    {
        m_head += socket->readAll();
        if (!m_head.contains("\r\n\r\n") || m_answered)
            return;
        m_answered = true;
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        if (!trickle)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        socket->write(head + "\r\n");
        if (trickle) {
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [this, socket] {
                socket->write(bodyBytes(sent, 1));
                ++sent;
            });
            timer->start(1000);
            return;
        }
        // Feed the socket as it drains, so the server never holds 100 MB.
        auto feed = [this, socket] {
            while (sent < length && socket->bytesToWrite() < 1024 * 1024) {
                const qint64 chunk = std::min<qint64>(64 * 1024, length - sent);
                socket->write(bodyBytes(sent, chunk));
                sent += chunk;
            }
            if (sent == length)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        feed();
    }

    QTcpServer m_server;
    QByteArray m_head;
    bool m_answered = false;
};

} // namespace

class TstHostileUpdates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void hostileReplies_data();
    void hostileReplies();
    void tricklingServerIsCutOff();

private:
    QPointer<UpdatesWindow> check(HostileServer &server);
};

void TstHostileUpdates::initTestCase()
{
    Application::instance()->setVersion(1, 0, 0);
    UpdatesWindow::setTimeoutSecondsForTesting(2);
}

void TstHostileUpdates::cleanup()
{
    if (hasImplicitInstance<UpdatesWindow>())
        UpdatesWindow::instance()->Close();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstHostileUpdates::cleanupTestCase()
{
    UpdatesWindow::setTimeoutSecondsForTesting(0);
    qunsetenv("GLYPHNOTE_UPDATE_SERVER");
}

QPointer<UpdatesWindow> TstHostileUpdates::check(HostileServer &server)
{
    if (!server.listen())
        qFatal("cannot listen on 127.0.0.1");
    qputenv("GLYPHNOTE_UPDATE_SERVER", server.address().toUtf8());
    // The window waits for its answer on its own; the test waits for the outcome.
    QPointer<UpdatesWindow> window = UpdatesWindow::instance();
    const auto checked = [&window] { return !window || window->outcome() != UpdatesWindow::Outcome::Checking; };
    (void)QTest::qWaitFor(checked, 60000); // the callers check the outcome
    return window;
}

void TstHostileUpdates::hostileReplies_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("message");

    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary += char(255 - i);
    const QString none = QStringLiteral("No updates available.");
    QTest::newRow("binary") << binary << QByteArray("\x00", 1) << qint64(4096) << false << none;
    QTest::newRow("html-naming-a-newer-version")
        << QByteArray("<html><body>Version 9.9.9</body></html>") << QByteArray(" ") << qint64(41) << false << none;
    QTest::newRow("nul-before-a-version") << QByteArray("\x00" "9.9.9", 6) << QByteArray(" ") << qint64(6) << false << none;
    QTest::newRow("100-MB-of-blanks-after-the-running-version")
        << QByteArray("1.0.0") << QByteArray(" ") << kHugeBody << false << none;
    // The message shows the reply as received: the version and the first
    // 64 KiB of what followed it.
    QTest::newRow("100-MB-after-a-newer-version") << QByteArray("2.0.0") << QByteArray("x") << kHugeBody << true
                                                  << "Version 2.0.0" + QString(HTTPSocket::kMaxBodyBytes - 5, QLatin1Char('x'))
                                                         + " is available";
}

void TstHostileUpdates::hostileReplies()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, pattern);
    QFETCH(qint64, length);
    QFETCH(bool, update);
    QFETCH(QString, message);

    HostileServer server;
    server.start = start;
    server.pattern = pattern;
    server.length = length;
    const QPointer<UpdatesWindow> w = check(server);
    QVERIFY(w);
    QCOMPARE(w->outcome(), update ? UpdatesWindow::Outcome::UpdateAvailable : UpdatesWindow::Outcome::NoUpdate);
    QCOMPARE(w->StaticText1->text(), message);
    QCOMPARE(w->CancelBtn->isVisible(), update);
    if (length == kHugeBody) {
        QTRY_VERIFY(server.hungUp);
        QVERIFY2(server.sent < kHugeBody, "the whole 100 MB went out: the client read it all");
    }
}

void TstHostileUpdates::tricklingServerIsCutOff()
{
    HostileServer server;
    server.start = "2.0.0";
    server.pattern = " ";
    server.trickle = true;
    const QPointer<UpdatesWindow> w = check(server);
    // Only the client can end this exchange; what arrived by then is the reply.
    QTRY_VERIFY(server.hungUp);
    QVERIFY(!w || w->outcome() != UpdatesWindow::Outcome::Checking);
    if (w && w->outcome() == UpdatesWindow::Outcome::UpdateAvailable)
        QVERIFY2(w->StaticText1->text().startsWith(QLatin1String("Version 2.0.0")), qPrintable(w->StaticText1->text()));
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstHostileUpdates)
#include "tst_hostileupdates.moc"
