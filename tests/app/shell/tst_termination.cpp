// The built program, started as a user starts it, ended by SIGTERM (the
// desktop session ends) or SIGINT (Ctrl+C in a terminal): it quits as
// File > Quit does and exits with 0, never dies of the signal. The signal is
// sent once start-up has reached its weekly update check, which a local server
// takes and never answers, so the program is at work in its event loop.
#include <csignal>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "SilentUpdateServer.h"

namespace {

// Generous: start-up of a debug or sanitizer build on a loaded machine.
constexpr int kStartMs = 120000;
constexpr int kQuitMs = 120000;

} // namespace

class TstTermination : public QObject
{
    Q_OBJECT

private slots:
    void signalQuitsTheProgram_data();
    void signalQuitsTheProgram();
};

void TstTermination::signalQuitsTheProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TstTermination::signalQuitsTheProgram()
{
    QFETCH(int, signal);
    glyphnote::test::SilentUpdateServer server;
    QVERIFY(server.isListening());

    // Configuration and runtime folders of its own: a first start, which asks
    // for updates, with a hand-over socket that no other instance shares.
    QTemporaryDir config;
    QTemporaryDir runtime; // made private to the user, as Qt requires of it
    QVERIFY(config.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("GLYPHNOTE_UPDATE_SERVER"), server.address());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(GN_GLYPHNOTE_PROGRAM), {});
    QVERIFY2(program.waitForStarted(kStartMs), qPrintable(program.errorString()));

    QTRY_VERIFY_WITH_TIMEOUT(server.requests == 1 || program.state() == QProcess::NotRunning, kStartMs);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);

    QVERIFY(program.waitForFinished(kQuitMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TstTermination)
#include "tst_termination.moc"
