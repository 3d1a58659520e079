// The synchronous GET against a real HTTP server on 127.0.0.1 that each test
// scripts: normal answers, error pages, empty and huge bodies, no server, a
// server that never answers, one that trickles, and redirects.
#include <functional>
#include <utility>

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "framework/services/HTTPSocket.h"
#include "framework/ui/LongOperation.h"

using namespace glyphnote;

namespace {

QByteArray answer(const QByteArray &status, const QByteArray &body, bool withLength = true)
{
    QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

} // namespace

// A one-thread HTTP server: it reads each request's head, records the request
// line and hands the socket to the test's responder.
class ScriptedServer : public QObject
{
public:
    using Responder = std::function<void(QTcpSocket *socket, const QByteArray &requestLine)>;

    explicit ScriptedServer(Responder responder)
        : m_responder(std::move(responder))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                watch(socket);
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1");
    }

    QString url(const QString &target) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(target);
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<QByteArray> requestLines;

    // Writes everything and closes the connection.
    static void send(QTcpSocket *socket, const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->disconnectFromHost();
    }

private:
    void watch(QTcpSocket *socket)
    {
        auto *head = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, head] {
            delete head;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
            if (head->endsWith("\r\n\r\n"))
                return;
            *head += socket->readAll();
            if (!head->contains("\r\n\r\n"))
                return;
            const QByteArray line = head->left(head->indexOf("\r\n"));
            requestLines << line;
            m_responder(socket, line);
        });
    }

    QTcpServer m_server;
    Responder m_responder;
};

class TestHTTPSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerBodies_data();
    void answerBodies();
    void noServerGivesNothing();
    void addressesThatAreNotWebAddresses();
    void silentServerEndsAtTheTimeOut();
    void tricklingServerIsHeardOut();
    void endlessTrickleStopsAtTheOverallLimit();
    void bodyCutShortBySilenceGivesWhatArrived();
    void hugeBodyIsCutAtTheLimitOnAWholeCharacter();
    void redirectsStayOnTheSameServer();
    void yieldLetsOtherEventsRun();
    void quitEndsAYieldingWait();
};

void TestHTTPSocket::answerBodies_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("version") << answer("200 OK", "1.2.4") << "1.2.4" << 200;
    QTest::newRow("version-with-line-break") << answer("200 OK", "1.2.4\n") << "1.2.4\n" << 200;
    QTest::newRow("error-page-is-still-the-answer")
        << answer("404 Not Found", "<html>No such page</html>") << "<html>No such page</html>" << 404;
    QTest::newRow("server-error-page") << answer("500 Internal Server Error", "oops") << "oops" << 500;
    QTest::newRow("empty-body") << answer("200 OK", "") << "" << 200;
    QTest::newRow("body-until-close") << answer("200 OK", "1.3.0", false) << "1.3.0" << 200;
    QTest::newRow("utf8-text") << answer("200 OK", "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac") << "Grüße €" << 200;
}

void TestHTTPSocket::answerBodies()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, body);
    QFETCH(int, status);

    ScriptedServer server([&](QTcpSocket *socket, const QByteArray &) { ScriptedServer::send(socket, response); });
    HTTPSocket socket;
    socket.Yield = true;
    QCOMPARE(socket.Get(server.url(QStringLiteral("/updates/updates.php?appcode=GN")), 5), body);
    QCOMPARE(socket.HTTPStatusCode(), status);
    QVERIFY(!socket.TimedOut());
    // When the answer and the server's close arrive before Qt counts its request
    // as sent (a loaded machine makes that happen), Qt sends the request again:
    // every request is the one asked for.
    QVERIFY(!server.requestLines.isEmpty());
    for (const QByteArray &line : std::as_const(server.requestLines))
        QCOMPARE(line, QByteArray("GET /updates/updates.php?appcode=GN HTTP/1.1"));
}

void TestHTTPSocket::noServerGivesNothing()
{
    quint16 port = 0;
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    HTTPSocket socket;
    QCOMPARE(socket.Get(QStringLiteral("http://127.0.0.1:%1/updates/updates.php").arg(port), 5), QString());
    QCOMPARE(socket.HTTPStatusCode(), 0);
}

void TestHTTPSocket::addressesThatAreNotWebAddresses()
{
    HTTPSocket socket;
    QCOMPARE(socket.Get(QStringLiteral("ftp://127.0.0.1/version"), 5), QString());
    QCOMPARE(socket.Get(QStringLiteral("file:///etc/hostname"), 5), QString());
    QCOMPARE(socket.Get(QStringLiteral("not an address"), 5), QString());
    QCOMPARE(socket.Get(QString(), 5), QString());
}

void TestHTTPSocket::silentServerEndsAtTheTimeOut()
{
    ScriptedServer server([](QTcpSocket *, const QByteArray &) {}); // reads the request, never answers
    HTTPSocket socket;
    socket.MaxWaitSeconds = 600; // only the silence can end the wait
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(socket.Get(server.url(QStringLiteral("/updates/updates.php")), 2), QString());
    const qint64 waited = clock.elapsed();
    QVERIFY(socket.TimedOut());
    QCOMPARE(server.requestLines.size(), 1);
    // At the 2-second time-out: not before it (a coarse timer may fire up to
    // 5% early), and far from ten of it, which leaves a loaded machine 13 s.
    QVERIFY2(waited >= 1900, qPrintable(QStringLiteral("ended after %1 ms").arg(waited)));
    QVERIFY2(waited < 15000, qPrintable(QStringLiteral("ended after %1 ms").arg(waited)));
}

void TestHTTPSocket::tricklingServerIsHeardOut()
{
    // Thirty bytes, one every 150 ms: longer in all than the 3-second time-out,
    // but never silent for more than a twentieth of it (room for a loaded machine).
    const QByteArray body = "0123456789ABCDEFGHIJKLMNOPQRST";
    ScriptedServer server([&](QTcpSocket *client, const QByteArray &) {
        client->write("HTTP/1.1 200 OK\r\nContent-Length: 30\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(client);
        auto *sent = new int(0);
        QObject::connect(timer, &QTimer::timeout, client, [client, timer, sent, body] {
            client->write(body.mid(*sent, 1));
            if (++*sent == body.size()) {
                timer->stop();
                delete sent;
                client->disconnectFromHost();
            }
        });
        timer->start(150);
    });
    HTTPSocket socket;
    QCOMPARE(socket.Get(server.url(QStringLiteral("/slow")), 3), QString::fromLatin1(body));
    QVERIFY(!socket.TimedOut());
}

void TestHTTPSocket::endlessTrickleStopsAtTheOverallLimit()
{
    // A byte every 100 ms for ever: never silent, so only the overall limit ends it.
    ScriptedServer server([](QTcpSocket *client, const QByteArray &) {
        client->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
        auto *timer = new QTimer(client);
        QObject::connect(timer, &QTimer::timeout, client, [client] { client->write("x"); });
        timer->start(100);
    });
    HTTPSocket socket;
    socket.MaxWaitSeconds = 2;
    const QString body = socket.Get(server.url(QStringLiteral("/endless")), 5);
    QVERIFY(socket.TimedOut());
    QVERIFY(!body.isEmpty());
    QCOMPARE(body, QString(body.size(), QLatin1Char('x')));
}

void TestHTTPSocket::bodyCutShortBySilenceGivesWhatArrived()
{
    ScriptedServer server([](QTcpSocket *client, const QByteArray &) {
        client->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n1.2"); // then nothing more
    });
    HTTPSocket socket;
    QCOMPARE(socket.Get(server.url(QStringLiteral("/stalls")), 1), QStringLiteral("1.2"));
    QVERIFY(socket.TimedOut());
}

void TestHTTPSocket::hugeBodyIsCutAtTheLimitOnAWholeCharacter()
{
    // 200000 euro signs of three bytes each; 65536 bytes hold 21845 whole ones.
    QByteArray body;
    for (int i = 0; i < 200000; ++i)
        body += "\xe2\x82\xac";
    ScriptedServer server([&](QTcpSocket *client, const QByteArray &) { ScriptedServer::send(client, answer("200 OK", body)); });
    HTTPSocket socket;
    const QString text = socket.Get(server.url(QStringLiteral("/huge")), 5);
    QVERIFY(socket.BodyCut());
    QCOMPARE(text.size(), 21845);
    QCOMPARE(text, QString(21845, QChar(0x20AC)));
}

void TestHTTPSocket::redirectsStayOnTheSameServer()
{
    ScriptedServer server([&](QTcpSocket *client, const QByteArray &line) {
        if (line.startsWith("GET /moved ")) {
            ScriptedServer::send(client, "HTTP/1.1 302 Found\r\nLocation: /final\r\nContent-Length: 5\r\n\r\nmoved");
        } else if (line.startsWith("GET /elsewhere ")) {
            // The same machine under another host name is another server.
            ScriptedServer::send(client, "HTTP/1.1 302 Found\r\nLocation: http://localhost:"
                                             + QByteArray::number(server.port())
                                             + "/final\r\nContent-Length: 5\r\n\r\nmoved");
        } else {
            ScriptedServer::send(client, answer("200 OK", "2.0.0"));
        }
    });
    HTTPSocket socket;
    QCOMPARE(socket.Get(server.url(QStringLiteral("/moved")), 5), QStringLiteral("2.0.0"));
    QCOMPARE(socket.HTTPStatusCode(), 200);

    server.requestLines.clear();
    QCOMPARE(socket.Get(server.url(QStringLiteral("/elsewhere")), 5), QString());
    QCOMPARE(server.requestLines, QList<QByteArray>{"GET /elsewhere HTTP/1.1"});
}

void TestHTTPSocket::yieldLetsOtherEventsRun()
{
    ScriptedServer server([](QTcpSocket *client, const QByteArray &) {
        QTimer::singleShot(300, client, [client] { ScriptedServer::send(client, answer("200 OK", "1.0.0")); });
    });
    bool inGet = false;
    bool ranDuringGet = false;
    QTimer::singleShot(0, this, [&] { ranDuringGet = inGet; });

    HTTPSocket socket;
    socket.Yield = true;
    inGet = true;
    QCOMPARE(socket.Get(server.url(QStringLiteral("/")), 5), QStringLiteral("1.0.0"));
    inGet = false;
    QVERIFY(ranDuringGet);
}

void TestHTTPSocket::quitEndsAYieldingWait()
{
    // A quit during a yielding wait (also one that stands above an
    // identification run) ends the wait at once, and the quit runs after it.
    // The server never answers and the time-out is a minute: only the quit can
    // end the wait within the second allowed here (ending it takes a few
    // milliseconds; the rest is room for a busy machine).
    ScriptedServer server([](QTcpSocket *, const QByteArray &) {}); // never answers
    HTTPSocket socket;
    socket.Yield = true;
    bool waitWasALongOperation = false;
    bool quitRan = false;
    QElapsedTimer sinceQuit;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        if (server.requestLines.isEmpty())
            return;
        user.stop();
        waitWasALongOperation = LongOperation::anyRunning();
        sinceQuit.start();
        LongOperation::requestStopAll();
        LongOperation::whenNoneRunning([&] { quitRan = true; });
    });
    user.start(10);

    QCOMPARE(socket.Get(server.url(QStringLiteral("/updates/updates.php")), 60), QString());
    const qint64 waitedAfterQuit = sinceQuit.isValid() ? sinceQuit.elapsed() : -1;

    QVERIFY(waitWasALongOperation);
    QVERIFY2(waitedAfterQuit >= 0 && waitedAfterQuit < 1000,
             qPrintable(QStringLiteral("Get returned %1 ms after the quit").arg(waitedAfterQuit)));
    QVERIFY(!LongOperation::anyRunning());
    QVERIFY(!quitRan); // not under the wait's caller, but from the event loop
    QTRY_VERIFY(quitRan);
}

QTEST_MAIN(TestHTTPSocket)
#include "tst_httpsocket.moc"
