#include "app/App.h"

#include <optional>

#include <QTimer>

#include "app/AppWindows.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "app/settings/RegGlobals.h"
#include "engine/identify/Fonts.h"
#include "engine/pictures/PictureRoutines.h"
#include "engine/window/run/ContinueLastRun.h"
#include "framework/core/Date.h"
#include "framework/core/Messages.h"
#include "framework/services/Desktop.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Dispatch.h"
#include "ui/MainWindow.h"
#include "ui/windows/UpdatesWindow.h"

namespace glyphnote {

App::App(int &argc, char **argv)
    : Application(argc, argv)
{
    setApplicationName(QStringLiteral("Glyphnote"));
}

App::~App() = default;

App *App::instance()
{
    return qobject_cast<App *>(Application::instance());
}

void App::Event_Close()
{
    const FolderItemPtr &folder = AppGlobals::gFontFolder;
    if (folder && folder->Exists() && AppGlobals::gFontsLoaded)
        AppWindows::unloadFontFolder(folder);
}

bool App::Event_UnhandledException(const std::exception &)
{
    Beep();
    return true;
}

void App::Event_Open()
{
    // A quit asked for while a step lets events through (the splash's pass, a
    // message) ends start-up there: nothing more is shown, asked or opened.
    const Date now;
    RegGlobals::readprefs();
    AppWindows::showSplash();
    if (isQuitting())
        return;
    if (updateCheckDue(AppGlobals::gLastUpdateCheck, now)) {
        // The update window waits for its answer on its own: start-up goes on.
        AppWindows::startUpdateCheck();
        // A check that fails or is never answered counts as the week's check as well.
        AppGlobals::gLastUpdateCheck = std::make_shared<Date>(now);
        // A save that fails is told, and the rest of start-up still runs.
        RegGlobals::saveprefsTellingFailure();
        if (isQuitting())
            return;
    }
    Fonts::identifyBadFonts();
    PictureRoutines::setPicTypes();
    // After a crash the user may have chosen to continue: that needs the main
    // window open, so it waits for the event loop.
    QTimer::singleShot(0, this, [] { runGuarded([] { continueLastRun(); }); });
}

void App::Event_OpenDocument(const FolderItemPtr &item)
{
    if (!item || item->Directory())
        return;
    MainWindow *w = MainWindow::instance();
    // A file that brings no picture has had its message; the current picture stays.
    if (const std::optional<PicturePtr> p = w->tryOpenScan(item))
        w->setScannedpic(*p);
}

bool App::_AppleAboutGlyphnote_Action()
{
    AppWindows::showAboutBox();
    return false;
}

bool App::_appleCheckForUpdates_Action()
{
    AppWindows::showUpdatesWindow();
    return false;
}

bool App::_HelpGlyphnote_Action()
{
    const FolderItemPtr folder = GetFolderItem(QString());
    const FolderItemPtr manual = folder ? folder->Child(QString::fromLatin1(kManualFileName)) : nullptr;
    if (!manual || !manual->Exists())
        MsgBox(Localize::kCouldNotFindHelpFiles());
    else if (namesNoApplication(defaultApplicationFor(QStringLiteral("application/pdf"))) || !Launch(manual, true))
        MsgBox(manualNotOpenedMessage(manual->AbsolutePath()));
    return false;
}

QString manualNotOpenedMessage(const QString &manualPath)
{
    return QStringLiteral("The manual could not be opened: no application on this computer opens PDF files. "
                          "You can find it at:\n") + manualPath;
}

bool App::_editpreferences_Action()
{
    AppWindows::showPreferences();
    return false;
}

bool App::_WindowTextPreview_Action()
{
    AppWindows::showTextPreview();
    return false;
}

} // namespace glyphnote
