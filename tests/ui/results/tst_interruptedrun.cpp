// Quitting, or closing the main window, while a run works: while the font
// folder's fonts load, and in the middle of a family. A child process
// (interruptedrun_child) runs the program's event loop and identifies in
// symbol mode. The run must stop at its next event point, with nothing scored
// after the interruption, end without leaving a resume list, and only then
// quit: the main window kept open while the run works on its controls, then
// closed, the application's Close event raised, exit code 0. A quit lost to the
// run's set-up shows as a run that scored its families before quitting.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_interruptedrun : public QObject
{
    Q_OBJECT

private slots:
    void interruptedRunEndsThenQuits_data();
    void interruptedRunEndsThenQuits();
};

void tst_interruptedrun::interruptedRunEndsThenQuits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("familiesScored");
    QTest::newRow("quit-in-a-family") << u"quit"_s << u"family"_s << 1;
    QTest::newRow("close-main-window-in-a-family") << u"close-main-window"_s << u"family"_s << 1;
    QTest::newRow("quit-while-fonts-load") << u"quit"_s << u"loading"_s << 0;
    QTest::newRow("close-main-window-while-fonts-load") << u"close-main-window"_s << u"loading"_s << 0;
}

void tst_interruptedrun::interruptedRunEndsThenQuits()
{
    QFETCH(QString, action);
    QFETCH(QString, moment);
    QFETCH(int, familiesScored);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(GN_INTERRUPTEDRUN_CHILD), {folder.path(), action, moment});
    // Generous for a loaded machine: a child that goes wrong reports it and
    // ends by itself (a dialog it did not expect ends it at once).
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());

    QStringList report = out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected{
        u"main-window-kept-while-running=yes"_s,
        u"interrupted=yes"_s,
        u"results-after-interruption=0"_s,
        u"families-scored=%1"_s.arg(familiesScored),
        u"resume-list-left=no"_s,
        u"application-closed=yes"_s,
        u"main-window-open=no"_s,
    };
    QCOMPARE(report, expected);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_interruptedrun)
#include "tst_interruptedrun.moc"
