// Quitting, or closing the main window, while a run works. A child process
// (interruptedrun_child) runs the program's event loop, identifies in symbol
// mode over two families and is interrupted at the run's first event point.
// The run must stop after the family at hand, as Ctrl+. stops it, end as a
// stopped run ends (no resume list left), and only then quit: the main window
// closed, the application's Close event raised, exit code 0. Quitting at once
// would close the main window under the run that works on its controls.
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
    QTest::newRow("quit") << u"quit"_s;
    QTest::newRow("close-main-window") << u"close-main-window"_s;
}

void tst_interruptedrun::interruptedRunEndsThenQuits()
{
    QFETCH(QString, action);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(GN_INTERRUPTEDRUN_CHILD), {folder.path(), action});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QStringList report = out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected{
        u"families-scored=1"_s,
        u"status=Complete!"_s,
        u"resume-list-left=no"_s,
        u"application-closed=yes"_s,
        u"main-window-open=no"_s,
    };
    QCOMPARE(report, expected);
}

QTEST_GUILESS_MAIN(tst_interruptedrun)
#include "tst_interruptedrun.moc"
