/*
 * Helpers that reset shared state between result-window test cases: the main window's run
 * controls, the open result window, and the application folder along with the settings and
 * bad-font list. RunCase builds its members in declaration order, so the temporary folder and the
 * dialog scope exist before the main window is cleaned, and the result window is closed again when
 * it goes.
 */
#include "ResultsFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "app/settings/AppGlobals.h"
#include "engine/identify/CrashLog.h"
#include "engine/identify/Fonts.h"
#include "framework/core/SpecialFolder.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"

namespace glyphnote::test {

QString familyAtWork()
{
    QByteArray record = CrashLog::armedRecord();
    // Reads until two reads in a row agree, so a record caught while being rewritten is read
    // again.
    for (QByteArray again = CrashLog::armedRecord(); again != record; again = CrashLog::armedRecord())
        record = again;
    // The first line names the family; with no newline indexOf gives -1, and left(-1) keeps the
    // whole record.
    return QString::fromUtf8(record.left(record.indexOf('\n')));
}

MainWindow *cleanMainWindow()
{
    closeResultWindow();
    MainWindow *main = MainWindow::instance();
    main->setScannedpic(nullptr);
    main->EditField1->setEnabled(true);
    main->EditField1->clear();
    main->SymbolModeCB->setEnabled(true);
    main->SymbolModeCB->setChecked(false);
    main->statustext->clear();
    main->stopBool = false;
    main->setWidth(300);
    return main;
}

void closeResultWindow()
{
    if (hasImplicitInstance<MatchList>())
        MatchList::instance()->Close();
    // Posted deferred deletions are delivered now, so the closed result window is gone before the
    // next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AppFolderScope::AppFolderScope()
{
    setApplicationFolderForTesting(m_dir.path());
    AppGlobals::resetToDefaults();
    forgetLastRun();
}

AppFolderScope::~AppFolderScope()
{
    setApplicationFolderForTesting(QString());
    AppGlobals::resetToDefaults();
    Fonts::badfonts.clear();
}

RunCase::RunCase()
    : main(cleanMainWindow())
{
}

RunCase::~RunCase()
{
    closeResultWindow();
}

QString RunCase::leftovers()
{
    QStringList left;
    if (const int answers = dialogs->pendingAnswers())
        left << QStringLiteral("%1 answers not asked for").arg(answers);
    if (const int unexpected = dialogs->unexpectedDialogs())
        left << QStringLiteral("%1 dialogs not expected").arg(unexpected);
    if (main->isRunning())
        left << QStringLiteral("a run still at work");
    return left.join(QStringLiteral(", "));
}

} // namespace glyphnote::test
