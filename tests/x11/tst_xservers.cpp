// The virtual X servers of the screen tests (run-on-x-server.sh), started at
// the same moment as the tests of two suites start them: each gets a display
// of its own with its own window manager, which manages the program's first
// window, and takes no client that lacks its cookie.
#include <memory>
#include <vector>

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kServers = 3;

// Run on each server: map a window at once, as a test program does, and see
// the window manager take it on; note the display, hold the server until every
// other one is up too, then connect without and with the cookie.
const char kOnServer[] = R"sh(
"$GLYPHNOTE_WM_WAITER" --map-once || exit 6
printf '%s\n' "$DISPLAY" >"$2/$1.display"
deadline=$(($(date +%s) + 120))
while [ "$(ls "$2" | grep -c '[.]display$')" -lt "$3" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || exit 3
    sleep 0.05
done
XAUTHORITY=/dev/null "$GLYPHNOTE_WM_WAITER" && exit 4
"$GLYPHNOTE_WM_WAITER" || exit 5
exit 0
)sh";

} // namespace

class TstXServers : public QObject
{
    Q_OBJECT

private slots:
    void serversStartedTogetherAreApart();
};

void TstXServers::serversStartedTogetherAreApart()
{
    QTemporaryDir meeting;
    QVERIFY(meeting.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLYPHNOTE_WM_WAITER"), QStringLiteral(GLYPHNOTE_WM_WAITER));

    std::vector<std::unique_ptr<QProcess>> servers;
    for (int i = 0; i < kServers; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(GLYPHNOTE_X_SERVER),
                       {QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kOnServer),
                        QStringLiteral("on-server"), QString::number(i), meeting.path(), QString::number(kServers)});
        servers.push_back(std::move(process));
    }
    for (int i = 0; i < kServers; ++i) {
        QProcess &server = *servers[std::size_t(i)];
        QVERIFY(server.waitForFinished(300000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QVERIFY2(server.exitCode() == 0, qPrintable(QStringLiteral("server %1 ended with %2").arg(i).arg(server.exitCode())));
    }

    QSet<QString> displays;
    for (int i = 0; i < kServers; ++i) {
        QFile noted(QDir(meeting.path()).filePath(QStringLiteral("%1.display").arg(i)));
        QVERIFY(noted.open(QIODevice::ReadOnly));
        const QString display = QString::fromLatin1(noted.readAll()).trimmed();
        QVERIFY2(!displays.contains(display), qPrintable(display + QStringLiteral(" served two tests")));
        displays.insert(display);
    }
}

QTEST_GUILESS_MAIN(TstXServers)
#include "tst_xservers.moc"
