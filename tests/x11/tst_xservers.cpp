// The virtual X servers of the screen tests (run-on-x-server.sh), started at
// the same moment as the tests of two suites start them: each gets a display
// of its own with its own window manager, which manages the program's first
// window, and takes no client that lacks its cookie.
#include <memory>
#include <vector>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kServers = 4;

// Run on each server: note the display, map a window at once, as a test
// program does, and see the window manager take it on; hold the server until
// every other one is up too, then connect without and with the cookie.
const char kOnServer[] = R"sh(
printf '%s\n' "$DISPLAY" >"$2/$1.display"
"$GLYPHNOTE_WM_WAITER" --map-once || exit 6
deadline=$(($(date +%s) + 120))
while [ "$(ls "$2" | grep -c '[.]display$')" -lt "$3" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || exit 3
    sleep 0.05
done
XAUTHORITY=/dev/null "$GLYPHNOTE_WM_WAITER" && exit 4
"$GLYPHNOTE_WM_WAITER" || exit 5
exit 0
)sh";

QString failure(const QProcess &run)
{
    if (run.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("crashed");
    switch (run.exitCode()) {
    case 0:
        return QString();
    case 3:
        return QStringLiteral("the other servers did not come up");
    case 4:
        return QStringLiteral("took a client without its cookie");
    case 5:
        return QStringLiteral("refused a client with its cookie");
    case 6:
        return QStringLiteral("its window manager did not take on a window mapped at once");
    default:
        return QStringLiteral("ended with %1").arg(run.exitCode());
    }
}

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
    // A test that fails early ends the runs still at work with a signal that
    // lets each stop its X server and window manager.
    const auto stopRuns = qScopeGuard([&servers] {
        for (const std::unique_ptr<QProcess> &run : servers) {
            if (run->state() != QProcess::NotRunning) {
                run->terminate();
                run->waitForFinished(10000);
            }
        }
    });
    for (int i = 0; i < kServers; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(GLYPHNOTE_X_SERVER),
                       {QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kOnServer),
                        QStringLiteral("on-server"), QString::number(i), meeting.path(), QString::number(kServers)});
        servers.push_back(std::move(process));
    }
    QStringList failures;
    for (int i = 0; i < kServers; ++i) {
        QProcess &run = *servers[std::size_t(i)];
        QVERIFY(run.waitForFinished(300000));
        if (const QString what = failure(run); !what.isEmpty())
            failures << QStringLiteral("server %1: %2").arg(i).arg(what);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));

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
