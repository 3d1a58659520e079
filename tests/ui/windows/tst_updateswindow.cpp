// The update check against a real HTTP server on 127.0.0.1: what the window
// shows for each reply, the silent close when no usable answer comes, the two
// roles of OK (Update with and without a web browser on the desktop, which a
// fake xdg-mime names), one request per open window, and when the weekly
// check is due. The window waits for its answer on its own: opening it
// returns at once, and closing it while it waits ends the request.
#include <memory>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "framework/ui/TestApplication.h"
#include "support/FakeXdgMime.h"
#include "support/ScriptedDialogHost.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {

// How long a test waits for the local server to see a request or a hang-up: a
// loaded machine can take seconds, and the check time-outs that these waits
// must beat are longer still.
constexpr int kServerWaitMs = 60000;

using Answers = QMap<QString, QString>; // what a fake xdg-mime names, by type

// A one-page HTTP server: answers every GET with the status and body it holds,
// or, when silent, accepts the connection and never answers.
class UpdateServer : public QObject
{
public:
    UpdateServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++hangUps; });
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    int status = 200;
    QByteArray body;
    bool silent = false;
    QStringList requestLines;
    int hangUps = 0; // connections the client closed, or that closed after an answer
    std::function<void()> onRequest; // runs while the window waits for the answer

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requestLines.append(QString::fromLatin1(pending.left(pending.indexOf("\r\n"))));
        pending.clear();
        if (onRequest)
            onRequest();
        if (silent)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " Answer\r\nContent-Type: text/plain\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Opens the update window and waits (up to 20 s) until its check has ended.
// Returns the outcome: the window's while it stays open, or the one it had as
// it closed itself. window receives the window.
UpdatesWindow::Outcome runCheck(QPointer<UpdatesWindow> &window)
{
    window = UpdatesWindow::instance();
    UpdatesWindow::Outcome closedWith = UpdatesWindow::Outcome::Checking;
    const QMetaObject::Connection noteClose = QObject::connect(
        window, &Window::closed, window, [&closedWith, w = window.data()] { closedWith = w->outcome(); });
    (void)QTest::qWaitFor([&] {
        return !hasImplicitInstance<UpdatesWindow>() || window->outcome() != UpdatesWindow::Outcome::Checking;
    }, 20000);
    QObject::disconnect(noteClose);
    return hasImplicitInstance<UpdatesWindow>() ? window->outcome() : closedWith;
}

} // namespace

class TstUpdatesWindow : public QObject
{
    Q_OBJECT

public slots:
    void openUrl(const QUrl &url) { m_opened.append(url.toString()); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void replies_data();
    void replies();
    void noUsableAnswerClosesSilently_data();
    void noUsableAnswerClosesSilently();
    void updateOpensDownloadPageAndStays();
    void okRoleDoesNotDependOnCaption();
    void updateWithoutWebBrowser_data();
    void updateWithoutWebBrowser();
    void openWindowIsOnlyBroughtForward();
    void closedWhileWaitingEndsTheRequest_data();
    void closedWhileWaitingEndsTheRequest();
    void silentServerEndsTheCheckAtItsTimeOut();
    void updateCheckDue_data();
    void updateCheckDue();

private:
    std::unique_ptr<UpdateServer> m_server;
    std::unique_ptr<test::FakeXdgMime> m_desktop; // a desktop with a web browser
    QStringList m_opened;
};

void TstUpdatesWindow::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    UpdatesWindow::setTimeoutSecondsForTesting(1);
}

void TstUpdatesWindow::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    qunsetenv("GLYPHNOTE_UPDATE_SERVER");
}

void TstUpdatesWindow::init()
{
    m_server = std::make_unique<UpdateServer>();
    QVERIFY(m_server->listen());
    qputenv("GLYPHNOTE_UPDATE_SERVER", m_server->address().toUtf8());
    Application::instance()->setVersion(1, 2, 3);
    m_desktop = std::make_unique<test::FakeXdgMime>(
        Answers{{QStringLiteral("x-scheme-handler/https"), QStringLiteral("firefox.desktop")}});
    m_opened.clear();
}

void TstUpdatesWindow::cleanup()
{
    UpdatesWindow::setTimeoutSecondsForTesting(1);
    if (hasImplicitInstance<UpdatesWindow>())
        UpdatesWindow::instance()->Close();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_server.reset();
    m_desktop.reset();
    Application::instance()->setVersion(1, 0, 0);
}

void TstUpdatesWindow::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("line");
    const QString none = QStringLiteral("No updates available.");
    QTest::newRow("newer") << 200 << QByteArray("1.2.4") << true << QStringLiteral("Version 1.2.4 is available");
    QTest::newRow("equal") << 200 << QByteArray("1.2.3") << false << none;
    QTest::newRow("older") << 200 << QByteArray("1.1.9") << false << none;
    QTest::newRow("newer-minor-two-digits") << 200 << QByteArray("1.10.0") << true
                                           << QStringLiteral("Version 1.10.0 is available");
    QTest::newRow("line-break-kept-in-message") << 200 << QByteArray("1.2.4\n") << true
                                               << QStringLiteral("Version 1.2.4\n is available");
    QTest::newRow("error-page") << 404 << QByteArray("<html><body>Not Found</body></html>") << false << none;
    QTest::newRow("markup-shown-as-text") << 200 << QByteArray("2.0 <b>now</b>") << true
                                         << QStringLiteral("Version 2.0 <b>now</b> is available");
}

void TstUpdatesWindow::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, newer);
    QFETCH(QString, line);
    m_server->status = status;
    m_server->body = body;

    QPointer<UpdatesWindow> window;
    const UpdatesWindow::Outcome outcome = runCheck(window);
    QCOMPARE(m_server->requestLines, QStringList{QStringLiteral("GET /updates/updates.php?appcode=GN HTTP/1.1")});
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(outcome, newer ? UpdatesWindow::Outcome::UpdateAvailable : UpdatesWindow::Outcome::NoUpdate);
    QCOMPARE(window->StaticText1->text(), line);
    QCOMPARE(window->StaticText1->textFormat(), Qt::PlainText);
    QCOMPARE(window->ProgressBar1->maximum(), 100);
    QCOMPARE(window->ProgressBar1->value(), 0);
    QCOMPARE(window->OKBtn->text(), newer ? QStringLiteral("Update") : QStringLiteral("OK"));
    QCOMPARE(window->CancelBtn->isVisible(), newer);

    if (!newer) {
        window->OKBtn->click();
        QVERIFY(!hasImplicitInstance<UpdatesWindow>());
        QVERIFY(m_opened.isEmpty());
    }
}

void TstUpdatesWindow::noUsableAnswerClosesSilently_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty-body") << QStringLiteral("empty");
    QTest::newRow("no-server") << QStringLiteral("refused");
    QTest::newRow("server-never-answers") << QStringLiteral("silent");
    QTest::newRow("no-http-address") << QStringLiteral("bad-address");
}

void TstUpdatesWindow::noUsableAnswerClosesSilently()
{
    QFETCH(QString, kind);
    ScriptedDialogScope dialogs; // any message would fail the test
    if (kind == QLatin1String("refused")) {
        const QString address = m_server->address();
        m_server.reset(); // the port is free again: the connection is refused
        qputenv("GLYPHNOTE_UPDATE_SERVER", address.toUtf8());
    } else if (kind == QLatin1String("silent")) {
        m_server->silent = true;
    } else if (kind == QLatin1String("bad-address")) {
        qputenv("GLYPHNOTE_UPDATE_SERVER", "file:///etc");
    }

    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::Failed);
    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(dialogs->requests().size(), 0);
    if (window)
        window->Show(); // nothing happens for a closed window
    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    if (kind == QLatin1String("silent"))
        QCOMPARE(m_server->requestLines.size(), 1);
}

void TstUpdatesWindow::updateOpensDownloadPageAndStays()
{
    m_server->body = "1.2.4";
    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::UpdateAvailable);
    window->OKBtn->click();
    QCOMPARE(m_opened, QStringList{m_server->address() + QStringLiteral("/demos/")});
    QVERIFY(hasImplicitInstance<UpdatesWindow>());

    window->CancelBtn->click();
    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(m_opened.size(), 1);
}

void TstUpdatesWindow::okRoleDoesNotDependOnCaption()
{
    // A translation whose "Update" reads like "OK" still opens the page.
    m_server->body = "9.9";
    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::UpdateAvailable);
    window->OKBtn->setText(QStringLiteral("OK"));
    window->OKBtn->click();
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
}

void TstUpdatesWindow::updateWithoutWebBrowser_data()
{
    // The launcher is there (the URL handler stands in for it and would take
    // the page); what the desktop names as its browser varies.
    QTest::addColumn<bool>("installed");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("hangs");
    QTest::addColumn<bool>("opens");
    const QString https = QStringLiteral("x-scheme-handler/https");
    const QString http = QStringLiteral("x-scheme-handler/http");
    QTest::newRow("browser for https") << true << Answers{{https, QStringLiteral("firefox.desktop")}} << false << true;
    QTest::newRow("browser for http only") << true << Answers{{http, QStringLiteral("chromium.desktop")}} << false
                                           << true;
    QTest::newRow("no xdg-mime") << false << Answers{} << false << false;
    QTest::newRow("empty answer") << true << Answers{} << false << false;
    QTest::newRow("only a PDF viewer named")
        << true << Answers{{QStringLiteral("application/pdf"), QStringLiteral("evince.desktop")}} << false << false;
    // Unanswered is unknown, not none: the page goes to the launcher.
    QTest::newRow("xdg-mime hangs") << true << Answers{} << true << true;
}

void TstUpdatesWindow::updateWithoutWebBrowser()
{
    QFETCH(bool, installed);
    QFETCH(Answers, answers);
    QFETCH(bool, hangs);
    QFETCH(bool, opens);
    m_server->body = "1.2.4";
    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::UpdateAvailable);
    m_desktop.reset(); // one stand-in at a time, so that PATH comes back whole
    m_desktop = std::make_unique<test::FakeXdgMime>(answers, installed, hangs);
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);

    window->OKBtn->click();

    const QString page = m_server->address() + QStringLiteral("/demos/");
    QCOMPARE(m_opened, opens ? QStringList{page} : QStringList{});
    if (opens) {
        QVERIFY(dialogs->requests().isEmpty());
    } else {
        QCOMPARE(dialogs->requests().size(), 1);
        QCOMPARE(dialogs->requests().first().text,
                 QStringLiteral("The download page could not be opened: no web browser is set up on this "
                                "computer. You can find it at:\n")
                     + page);
    }
    // The window stays as after any press of Update.
    QVERIFY(hasImplicitInstance<UpdatesWindow>());
    QVERIFY(window->isVisible());
    QCOMPARE(window->outcome(), UpdatesWindow::Outcome::UpdateAvailable);
    QCOMPARE(window->OKBtn->text(), QStringLiteral("Update"));
    QVERIFY(window->CancelBtn->isVisible());
    QCOMPARE(window->StaticText1->text(), QStringLiteral("Version 1.2.4 is available"));
}

void TstUpdatesWindow::openWindowIsOnlyBroughtForward()
{
    m_server->body = "1.2.4";
    UpdatesWindow *during = nullptr;
    // The command chosen again while the first request waits.
    m_server->onRequest = [&] { during = UpdatesWindow::instance(); };
    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::UpdateAvailable);
    QCOMPARE(during, window.data());

    // And again once the answer is shown.
    UpdatesWindow::instance()->Show();
    QCOMPARE(UpdatesWindow::instance(), window.data());
    QCOMPARE(m_server->requestLines.size(), 1);
    QCOMPARE(window->StaticText1->text(), QStringLiteral("Version 1.2.4 is available"));
}

void TstUpdatesWindow::closedWhileWaitingEndsTheRequest_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << QStringLiteral("cancel");
    QTest::newRow("ok") << QStringLiteral("ok");
    QTest::newRow("close-box") << QStringLiteral("close-box");
}

void TstUpdatesWindow::silentServerEndsTheCheckAtItsTimeOut()
{
    m_server->silent = true;
    UpdatesWindow::setTimeoutSecondsForTesting(3);
    ScriptedDialogScope dialogs; // any message would fail the test
    QElapsedTimer clock;
    clock.start();
    QPointer<UpdatesWindow> window;
    QCOMPARE(runCheck(window), UpdatesWindow::Outcome::Failed);
    const qint64 waited = clock.elapsed();
    QCOMPARE(m_server->requestLines.size(), 1);
    // At the 3-second time-out: not before it (a coarse timer may fire up to 5%
    // early), and before the request's overall limit of five time-outs, which
    // a silence time-out ten times as long would leave as the end; a loaded
    // machine has 9 s to spare.
    QVERIFY2(waited >= 2850, qPrintable(QStringLiteral("ended after %1 ms").arg(waited)));
    QVERIFY2(waited < 12000, qPrintable(QStringLiteral("ended after %1 ms").arg(waited)));
}

void TstUpdatesWindow::closedWhileWaitingEndsTheRequest()
{
    // A server that never answers, and a time-out (two minutes) far beyond the
    // test's waits: only the window's closing can end the request in time.
    QFETCH(QString, how);
    m_server->silent = true;
    UpdatesWindow::setTimeoutSecondsForTesting(120);
    ScriptedDialogScope dialogs; // any message would fail the test
    QPointer<UpdatesWindow> window = UpdatesWindow::instance(); // returns at once, its request at work
    QCOMPARE(window->outcome(), UpdatesWindow::Outcome::Checking);
    QCOMPARE(window->StaticText1->text(), UpdatesWindow::kCheckingForUpdates());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestLines.size(), 1, kServerWaitMs);
    QVERIFY(hasImplicitInstance<UpdatesWindow>());

    if (how == QLatin1String("cancel"))
        window->CancelBtn->click();
    else if (how == QLatin1String("ok"))
        window->OKBtn->click();
    else
        window->close();

    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    QCOMPARE(window->outcome(), UpdatesWindow::Outcome::Checking); // nothing answered, nothing shown
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hangUps, 1, kServerWaitMs); // the connection ends now, not at the time-out
    QTRY_VERIFY(window.isNull());      // released once the event loop turns
    UpdatesWindow::setTimeoutSecondsForTesting(1);
}

void TstUpdatesWindow::updateCheckDue_data()
{
    QTest::addColumn<double>("daysAgo"); // NaN: no check recorded
    QTest::addColumn<bool>("due");
    QTest::newRow("never-checked") << qQNaN() << true;
    QTest::newRow("6.9-days") << 6.9 << false;
    QTest::newRow("7-days") << 7.0 << true;
    QTest::newRow("30-days") << 30.0 << true;
    QTest::newRow("date-in-the-future") << -1.0 << false;
    QTest::newRow("far-future") << -3650.0 << false;
}

void TstUpdatesWindow::updateCheckDue()
{
    QFETCH(double, daysAgo);
    QFETCH(bool, due);
    const Date now(2024, 3, 15, 12, 0, 0);
    DatePtr last;
    if (!qIsNaN(daysAgo)) {
        last = std::make_shared<Date>();
        last->setTotalSeconds(now.TotalSeconds() - daysAgo * 24 * 60 * 60);
    }
    QCOMPARE(glyphnote::updateCheckDue(last, now), due);
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstUpdatesWindow)
#include "tst_updateswindow.moc"
