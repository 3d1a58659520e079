// SIGTERM (the desktop session ends) or SIGINT (Ctrl+C in a terminal), while
// a run works or while nothing does, ends the program as a quit does. A child
// process (terminatedrun_child) says when it is at the point, and the test
// sends the signal: the run stops after the family at hand and ends as a
// stopped run ends (no resume list left), then the program quits: the main
// window closed, the application's Close event raised, exit code 0.
#include <csignal>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_terminatedrun : public QObject
{
    Q_OBJECT

private slots:
    void signalQuits_data();
    void signalQuits();
};

void tst_terminatedrun::signalQuits_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected"); // what the child reports after the signal
    const QStringList afterRun{u"request-handled=yes"_s, u"status=Complete!"_s, u"resume-list-left=no"_s,
                               u"application-closed=yes"_s, u"main-window-open=no"_s};
    const QStringList afterIdle{u"request-handled=yes"_s, u"application-closed=yes"_s, u"main-window-open=no"_s};
    QTest::newRow("SIGTERM during a run") << int(SIGTERM) << u"run"_s << afterRun;
    QTest::newRow("SIGINT during a run") << int(SIGINT) << u"run"_s << afterRun;
    QTest::newRow("SIGTERM while idle") << int(SIGTERM) << u"idle"_s << afterIdle;
    QTest::newRow("SIGINT while idle") << int(SIGINT) << u"idle"_s << afterIdle;
}

void tst_terminatedrun::signalQuits()
{
    QFETCH(int, signal);
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(GN_TERMINATEDRUN_CHILD), {folder.path(), mode});
    QVERIFY(child.waitForStarted());

    // Up to the point where the signal is to arrive.
    QStringList before;
    const QString ready = mode == u"run"_s ? u"running"_s : u"idle"_s;
    while (!before.contains(ready) && child.state() == QProcess::Running) {
        if (child.canReadLine())
            before << QString::fromUtf8(child.readLine()).trimmed();
        else
            child.waitForReadyRead(1000);
    }
    QVERIFY2(before.contains(ready), qPrintable(before.join(u", "_s)));
    if (mode == u"run"_s)
        QVERIFY(before.contains(u"resume-list-while-running=yes"_s)); // there is a list to remove
    ::kill(pid_t(child.processId()), signal);

    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList after = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(after, expected);
    QVERIFY(!QFile::exists(folder.filePath(u"Glyphnote.list"_s)));
}

QTEST_GUILESS_MAIN(tst_terminatedrun)
#include "tst_terminatedrun.moc"
