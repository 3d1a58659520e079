#include "app/AppWindows.h"

#include "engine/window/run/FontsActivation.h"
#include "framework/ui/Timer.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/PrefWin.h"
#include "ui/windows/TextPreview.h"
#include "ui/windows/UpdatesWindow.h"

namespace glyphnote::AppWindows {

void showSplash()
{
    AboutWindow::instance();
    // Its Open event lets events run: a quit meanwhile has closed it (and the
    // pointer the call returned may be gone), so it is asked for anew.
    if (!hasImplicitInstance<AboutWindow>())
        return;
    AboutWindow *splash = AboutWindow::instance();
    splash->Show();
    splash->Timer1->setMode(Timer::kModeSingle);
}

void startUpdateCheck()
{
    UpdatesWindow::instance()->Show();
}

void showAboutBox()
{
    AboutWindow::instance()->ShowModal();
}

void showUpdatesWindow()
{
    UpdatesWindow::instance()->Show();
}

void showPreferences()
{
    PrefWin::instance()->Show();
}

void showTextPreview()
{
    TextPreview::instance()->Show();
}

void unloadFontFolder(const FolderItemPtr &folder)
{
    Fonts::Unload(folder);
}

} // namespace glyphnote::AppWindows
