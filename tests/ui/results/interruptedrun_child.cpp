// The program as a user runs it, for tst_interruptedrun: from its event loop it
// identifies "g" in symbol mode over two families and, when the run reaches the
// first of them, quits or closes the main window. It prints what it finds afterwards,
// one "key=value" line each, and exits with the application's exit code.
//   interruptedrun_child APPLICATION-FOLDER quit|close-main-window
#include <cstdio>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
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
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString action = QString::fromLocal8Bit(argv[2]);
    setApplicationFolderForTesting(folder);

    TestApplication app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    app.startUp();

    QStringList others = Identify::buildFamilyList();
    others.removeAll(QStringLiteral("DejaVu Sans"));
    others.removeAll(QStringLiteral("DejaVu Serif"));
    Fonts::badfonts = others;

    MainWindow *main = MainWindow::instance();
    main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 60, 80));
    main->EditField1->setText(QStringLiteral("g"));
    main->SymbolModeCB->setChecked(true);

    // At the event point before "DejaVu Sans", the first family not on the
    // bad-font list; events pass between every two codes, so the interruption
    // reaches the run wherever it is.
    RunEventPoints::setIntervalMs(0);
    QTimer everyEventPoint;
    QObject::connect(&everyEventPoint, &QTimer::timeout, main, [&] {
        if (!main->isRunning() || !main->statustext->text().endsWith(QStringLiteral("\nDejaVu Sans")))
            return;
        everyEventPoint.stop();
        if (action == QLatin1String("quit"))
            app.Quit(0);
        else if (action == QLatin1String("close-main-window"))
            main->close();
    });
    QTimer::singleShot(0, main, [&] {
        everyEventPoint.start(0);
        main->_FontRecognize_Action();
        say("families-scored", QString::number(familiesScored()));
        say("status", main->statustext->text());
        say("resume-list-left", QFile::exists(folder + QStringLiteral("/Glyphnote.list")) ? "yes" : "no");
    });
    const int code = app.exec();
    say("application-closed", app.events.contains(QStringLiteral("app-close")) ? "yes" : "no");
    say("main-window-open", hasImplicitInstance<MainWindow>() ? "yes" : "no");
    return code;
}
