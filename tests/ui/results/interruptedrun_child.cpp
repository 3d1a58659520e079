// The program as a user runs it, for tst_interruptedrun: from its event loop it
// identifies "g" in symbol mode over the DejaVu families (and, with a font
// folder, the folder's family) and, at one moment of the run, quits or closes
// the main window:
//   loading  while the font folder's fonts load, before any family is begun;
//   family   in the middle of the first family, once it has given results.
// It prints what it finds, one "key=value" line each, and exits with the
// application's exit code. A dialog is never expected: the child names it and
// ends at once (exit code 5), rather than wait for an answer that never comes.
//   interruptedrun_child APPLICATION-FOLDER quit|close-main-window loading|family
#include <cstdio>
#include <cstdlib>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include "FontFixtures.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/DialogHost.h"
#include "framework/ui/TestApplication.h"
#include "support/RenderedCharacter.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

using namespace glyphnote;

namespace {

void say(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, qPrintable(value));
    std::fflush(stdout);
}

// Any dialog is a failure the parent should see at once.
class NoDialogHost : public DialogHost
{
public:
    int msgBox(const QString &text, int, const QString &) override { fail(text); }
    MessageDialogAnswer messageDialog(const MessageDialogRequest &dialog) override { fail(dialog.message); }
    QString openFile(const OpenDialogRequest &) override { fail(QStringLiteral("open file")); }
    QString selectFolder(const QString &, const QString &) override { fail(QStringLiteral("select folder")); }
    bool pageSetup(QPrinter &) override { fail(QStringLiteral("page setup")); }
    bool printDialog(QPrinter &, QWidget *) override { fail(QStringLiteral("print")); }

private:
    [[noreturn]] static void fail(const QString &what)
    {
        say("dialog", what);
        std::_Exit(5);
    }
};

qsizetype pendingResults()
{
    return hasImplicitInstance<MatchList>() ? MatchList::instance()->pendingResults().size() : 0;
}

// The families the result window holds results of.
int familiesScored()
{
    if (!hasImplicitInstance<MatchList>())
        return 0;
    // The run's end moved every result into the list.
    const MatchListBox *list = MatchList::instance()->ListBox1;
    QSet<QString> families;
    for (int row = 0; row < list->ListCount(); ++row)
        families.insert(list->Cell(row, 0).section(QStringLiteral(": "), 0, 0));
    return int(families.size());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_NO_FT_CACHE", "1");
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString action = QString::fromLocal8Bit(argv[2]);
    const QString moment = QString::fromLocal8Bit(argv[3]);
    setApplicationFolderForTesting(folder);

    TestApplication app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    app.startUp();
    DialogHost::install(std::make_unique<NoDialogHost>());

    QStringList others = Identify::buildFamilyList();
    others.removeAll(QStringLiteral("DejaVu Sans"));
    others.removeAll(QStringLiteral("DejaVu Serif"));
    Fonts::badfonts = others;
    AppGlobals::gMatchThreshold = 0;
    if (moment == QLatin1String("loading")) {
        // One font, a copy of DejaVu Sans under its own name.
        const QString fonts = folder + QStringLiteral("/fonts");
        if (!test::writeFile(fonts + QStringLiteral("/GlyphtestA.ttf"), test::renamedDejaVuSans("Glyphtest A")))
            return 3;
        AppGlobals::gFontFolder = FolderItem::fromPath(fonts);
    }

    MainWindow *main = MainWindow::instance();
    main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 60, 80));
    main->EditField1->setText(QStringLiteral("g"));
    main->SymbolModeCB->setChecked(true);

    // Events pass between every two codes, so the interruption reaches the run
    // wherever it is.
    RunEventPoints::setIntervalMs(0);
    qsizetype resultsAtInterruption = -1;
    QTimer everyEventPoint;
    QObject::connect(&everyEventPoint, &QTimer::timeout, main, [&] {
        if (!main->isRunning())
            return;
        const bool now = moment == QLatin1String("loading")
            ? main->statustext->text() == QStringLiteral("Loading Fonts...\n")
            : pendingResults() > 0;
        if (!now)
            return;
        everyEventPoint.stop();
        resultsAtInterruption = pendingResults();
        if (action == QLatin1String("quit"))
            app.Quit(0);
        else if (action == QLatin1String("close-main-window"))
            main->close();
        // The run works on the main window's controls: it stays until the run has ended.
        say("main-window-kept-while-running", hasImplicitInstance<MainWindow>() ? "yes" : "no");
    });
    QTimer::singleShot(0, main, [&] {
        everyEventPoint.start(0);
        main->_FontRecognize_Action();
        say("interrupted", resultsAtInterruption >= 0 ? "yes" : "no");
        say("results-after-interruption", QString::number(pendingResults() - std::max<qsizetype>(resultsAtInterruption, 0)));
        say("families-scored", QString::number(familiesScored()));
        say("resume-list-left", QFile::exists(folder + QStringLiteral("/Glyphnote.list")) ? "yes" : "no");
    });
    const int code = app.exec();
    say("application-closed", app.events.contains(QStringLiteral("app-close")) ? "yes" : "no");
    say("main-window-open", hasImplicitInstance<MainWindow>() ? "yes" : "no");
    return code;
}
