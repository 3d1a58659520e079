// The program as a user runs it, for tst_terminatedrun: termination signals
// handled as the program's main() handles them, then either a run that
// identifies "g" in symbol mode over two families, or nothing at work. It
// prints "running" at the run's first event point (or "idle" once its event
// loop runs) and waits there for the test's signal to reach the event loop;
// afterwards it prints what it finds, one "key=value" line each, and exits
// with the application's exit code.
//   terminatedrun_child APPLICATION-FOLDER run|idle
#include <cstdio>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

#include "app/MenuBar1.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/TerminationSignals.h"
#include "framework/ui/TestApplication.h"
#include "support/RenderedCharacter.h"
#include "ui/MainWindow.h"

using namespace glyphnote;

namespace {

void say(const char *key, const QString &value = QString())
{
    if (value.isNull())
        std::printf("%s\n", key);
    else
        std::printf("%s=%s\n", key, qPrintable(value));
    std::fflush(stdout);
}

// Lets events through until the termination request has reached the event
// loop; the bound only keeps a broken handler from hanging the test.
void waitForTheRequest()
{
    const QDeadlineTimer bound(60000);
    while (TerminationSignals::requestsHandled() == 0 && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    say("request-handled", TerminationSignals::requestsHandled() > 0 ? "yes" : "no");
}

} // namespace

int main(int argc, char *argv[])
{
    TerminationSignals::quitOnTermination();
    qputenv("QT_NO_FT_CACHE", "1");
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    setApplicationFolderForTesting(folder);

    TestApplication app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    app.startUp();
    MainWindow *main = MainWindow::instance();

    QTimer everyEventPoint;
    if (mode == QLatin1String("run")) {
        QStringList others = Identify::buildFamilyList();
        others.removeAll(QStringLiteral("DejaVu Sans"));
        others.removeAll(QStringLiteral("DejaVu Serif"));
        Fonts::badfonts = others;
        main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 60, 80));
        main->EditField1->setText(QStringLiteral("g"));
        main->SymbolModeCB->setChecked(true);
        RunEventPoints::setIntervalMs(0);
        QObject::connect(&everyEventPoint, &QTimer::timeout, main, [&] {
            if (!main->isRunning() || !main->statustext->text().endsWith(QStringLiteral("\nDejaVu Sans")))
                return;
            everyEventPoint.stop();
            say("resume-list-while-running", QFile::exists(folder + QStringLiteral("/Glyphnote.list")) ? "yes" : "no");
            say("running");
            waitForTheRequest();
        });
        QTimer::singleShot(0, main, [&] {
            everyEventPoint.start(0);
            main->_FontRecognize_Action();
            say("status", main->statustext->text());
            say("resume-list-left", QFile::exists(folder + QStringLiteral("/Glyphnote.list")) ? "yes" : "no");
        });
    } else {
        QTimer::singleShot(0, main, [] {
            say("idle");
            waitForTheRequest();
        });
    }
    const int code = app.exec();
    say("application-closed", app.events.contains(QStringLiteral("app-close")) ? "yes" : "no");
    say("main-window-open", hasImplicitInstance<MainWindow>() ? "yes" : "no");
    return code;
}
