// A quit asked for while start-up's own steps still run is carried out there,
// as closing the main window is: Ctrl+Q pressed in the splash during its event
// pass (the first moment start-up lets events through) closes the windows,
// and start-up ends where it is. Nothing is shown, asked or opened after the
// quit: no update window, no crash-log question (the crash log waits for the
// next start), no picture named on the command line, no check date saved.
// Start-up runs once a process, so this program has a start-up of its own.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SilentUpdateServer.h"
#include "app/App.h"
#include "app/Startup.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "framework/core/SpecialFolder.h"
#include "support/LetterImage.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/UpdatesWindow.h"

using namespace glyphnote;

namespace {
QString g_folder; // the application folder
} // namespace

class TstQuitDuringStartUp : public QObject
{
    Q_OBJECT

private slots:
    void ctrlQEndsStartUp();
};

void TstQuitDuringStartUp::ctrlQEndsStartUp()
{
    const QString crashLog = QDir(g_folder).filePath(QString::fromLatin1(Fonts::kCrashLogFileName));
    QFile log(crashLog);
    QVERIFY(log.open(QIODevice::WriteOnly));
    QVERIFY(log.write("DejaVu Sans\n\n\n") > 0);
    log.close();
    const QString picture = QDir(g_folder).filePath(QStringLiteral("a.png"));
    QVERIFY(test::letterImage(QStringLiteral("a")).save(picture));
    test::SilentUpdateServer server;
    qputenv("GLYPHNOTE_UPDATE_SERVER", server.address().toUtf8());
    RegGlobals::getPrefFile()->Delete(); // a first start: the check would be due
    ScriptedDialogScope dialogs;         // a question or a message fails the test

    App *app = App::instance();
    bool pressedWhileStartingUp = false;
    bool splashActive = false;
    QTimer::singleShot(0, app, [&] {
        pressedWhileStartingUp = app->isStartingUp();
        if (!hasImplicitInstance<AboutWindow>())
            return;
        AboutWindow *splash = AboutWindow::instance();
        splashActive = QTest::qWaitForWindowActive(splash);
        QTest::keyClick(splash, Qt::Key_Q, Qt::ControlModifier);
    });
    app->startUp({picture});

    QVERIFY(pressedWhileStartingUp);
    QVERIFY(splashActive);
    QVERIFY(app->isQuitting());
    // Every window closed, and none made after the quit.
    QCOMPARE(Window::WindowCount(), 0);
    QVERIFY(!hasImplicitInstance<UpdatesWindow>());
    QVERIFY(!hasImplicitInstance<MainWindow>());
    QVERIFY(dialogs->requests().isEmpty());
    QVERIFY(QFile::exists(crashLog));
    QVERIFY(!RegGlobals::getPrefFile()->Exists());
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    g_folder = appFolder.path();
    setApplicationFolderForTesting(g_folder);
    setProgramArguments(argc, argv);
    _Startup();
    int result = 0;
    {
        TstQuitDuringStartUp tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    RegGlobals::getPrefFile()->Delete();
    finalizeProgram();
    return result;
}

#include "tst_quitduringstartup.moc"
