// Going on with a run that crashed. A child process (resumedrun_child)
// identifies "A" in symbol mode over five families and dies of SIGSEGV in the
// middle of the third. The next start (here, answered Yes) restores the
// picture, the character, symbol mode and the results of the families the run
// finished; Identify then goes on with the family after the last finished one
// and passes over the crashed family, which is now on the bad-font list. Its
// final list equals that of an uninterrupted run without the crashed family.
// Another character, mode or picture starts afresh.
// Uses fonts-dejavu-core and fonts-liberation.
#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/window/run/ContinueLastRun.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/Messages.h"
#include "framework/ui/TestApplication.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

const QStringList kChosen{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                          QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Liberation Serif")};
const QString kCrashFamily = QStringLiteral("Liberation Mono");

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every family of the process but the chosen ones: the bad-font list of both
// runs, in memory only.
QStringList allBut(const QStringList &chosen)
{
    QStringList others = Identify::buildFamilyList();
    for (const QString &family : chosen)
        others.removeAll(family);
    return others;
}

// Identify, as the user starts it; returns the family the run began with
// (the first one its status line named) and leaves the results in the
// result window.
QString identify(MainWindow *main)
{
    RunEventPoints::setIntervalMs(0); // events pass before every family
    QString first;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, main, [&] {
        if (first.isEmpty() && main->isRunning() && main->statustext->text().contains(QLatin1Char('\n')))
            first = main->statustext->text().section(QLatin1Char('\n'), 1);
    });
    watch.start(0);
    main->_FontRecognize_Action();
    RunEventPoints::setIntervalMs(RunEventPoints::kDefaultIntervalMs);
    return first;
}

// The rows the result window lists, name and match as shown, sorted.
QStringList results()
{
    if (!hasImplicitInstance<MatchList>())
        return {};
    const MatchListBox *list = MatchList::instance()->ListBox1;
    QStringList rows;
    for (int row = 0; row < list->ListCount(); ++row)
        rows << list->Cell(row, 0) + QLatin1Char('|') + list->Cell(row, 1);
    rows.sort();
    return rows;
}

} // namespace

class tst_resumedrun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void goesOnWhereTheCrashedRunStopped_data();
    void goesOnWhereTheCrashedRunStopped();

private:
    QTemporaryDir m_crashed; // the crashed run's application folder and picture
    QString m_picture;
    QByteArray m_crashLog;
    QByteArray m_resumeList;
};

void tst_resumedrun::initTestCase()
{
    const QStringList families = Identify::buildFamilyList();
    for (const QString &family : kChosen)
        QVERIFY2(families.contains(family), qPrintable(family + " is not installed"));

    m_picture = m_crashed.filePath(QStringLiteral("A.png"));
    QVERIFY(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("A"), 60, 80)->image().save(m_picture));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(GN_RESUMEDRUN_CHILD), QStringList{m_crashed.path(), m_picture, kCrashFamily} + kChosen);
    QVERIFY(child.waitForFinished(300000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    m_crashLog = test::fileBytes(m_crashed.filePath(QString::fromLatin1(Fonts::kCrashLogFileName)));
    m_resumeList = test::fileBytes(m_crashed.filePath(QString::fromLatin1(Fonts::kResumeListFileName)));
    QVERIFY2(m_crashLog.startsWith(kCrashFamily.toUtf8() + '\n'), m_crashLog.constData());
}

void tst_resumedrun::cleanup()
{
    test::closeResultWindow();
    test::forgetLastRun();
}

void tst_resumedrun::goesOnWhereTheCrashedRunStopped_data()
{
    QTest::addColumn<QString>("change"); // what the user changes before Identify
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("nothing changed") << "" << true;
    QTest::newRow("result window closed meanwhile") << "close results" << true;
    QTest::newRow("another character") << "character" << false;
    QTest::newRow("symbol mode off") << "mode" << false;
    QTest::newRow("a new picture") << "picture" << false;
}

void tst_resumedrun::goesOnWhereTheCrashedRunStopped()
{
    QFETCH(QString, change);
    QFETCH(bool, goesOn);
    test::AppFolderScope folder;
    writeAll(folder.filePath(QString::fromLatin1(Fonts::kCrashLogFileName)), m_crashLog);
    writeAll(folder.filePath(QString::fromLatin1(Fonts::kResumeListFileName)), m_resumeList);
    MainWindow *main = test::cleanMainWindow();

    // The next start: the crashed family goes on the bad-font list, and Yes
    // restores the run as far as it got.
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(Fonts::badfonts, QStringList{kCrashFamily});
    Fonts::badfonts << allBut(kChosen);
    QVERIFY(Fonts::lastrun && Fonts::lastrun->lastFinished);
    const QString lastFinished = *Fonts::lastrun->lastFinished;
    const std::size_t restored = Fonts::fontlist.size();
    QVERIFY(restored > 0);
    QVERIFY(continueLastRun());
    QVERIFY(main->SymbolModeCB->isChecked());
    QCOMPARE(main->EditField1->text(), QStringLiteral("A"));
    QVERIFY(main->scannedpic());
    QCOMPARE(MatchList::instance()->pendingResults().size(), qsizetype(restored));

    const PicturePtr picture = test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("A"), 60, 80);
    if (change == QLatin1String("character"))
        main->EditField1->setText(QStringLiteral("B"));
    else if (change == QLatin1String("mode"))
        main->SymbolModeCB->setChecked(false);
    else if (change == QLatin1String("picture"))
        main->setScannedpic(picture);
    else if (change == QLatin1String("close results"))
        test::closeResultWindow();
    const PicturePtr used = main->scannedpic();
    const QString character = main->EditField1->text();
    const bool symbolMode = main->SymbolModeCB->isChecked();
    const QString firstFamily = identify(main);
    const QStringList resumed = results();

    const QStringList families = Identify::buildFamilyList();
    QCOMPARE(firstFamily, goesOn ? families.at(families.indexOf(lastFinished) + 1) : families.first());

    // The same run, uninterrupted and without the crashed family.
    test::closeResultWindow();
    main->setScannedpic(used);
    main->EditField1->setText(character);
    main->SymbolModeCB->setChecked(symbolMode);
    QCOMPARE(identify(main), families.first());
    const QStringList uninterrupted = results();
    QVERIFY(!uninterrupted.isEmpty());
    QCOMPARE(resumed, uninterrupted);
    QCOMPARE(dialogs->requests().size(), 1);
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_resumedrun)
#include "tst_resumedrun.moc"
