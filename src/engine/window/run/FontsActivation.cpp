/*
 * Activates and deactivates the user's font folder. AppGlobals::gFontsLoaded makes Load act only
 * once until Unload clears it. Load adds the activation's result to gFontCount; Unload resets the
 * count to zero.
 */
#include "engine/window/run/FontsActivation.h"

#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "engine/window/ProgWin.h"
#include "framework/core/Events.h"
#include "plugins/fonts/FontActivation.h"

namespace glyphnote::Fonts {

void Load(const FolderItemPtr &folder, std::int32_t quiet)
{
    // Pending events run before any check, even when nothing gets loaded.
    DoEvents(0);
    if (RegGlobals::standsForNoFontFolder(folder))
        return;
    if (AppGlobals::gFontsLoaded)
        return;
    ProgWin::Show();
    if (quiet == 0) {
        ProgWin::setStatus(QStringLiteral("Loading Fonts..."));
        // A QProgressBar with both minimum and maximum at 0 shows a busy indicator.
        ProgWin::setValue(0, 0);
    }
    const std::int32_t r = ATSFontActivateFileMBS(folder, true, kActivateSubfolders | kActivateNoNotify,
                                                  AppGlobals::gOSXFontHandle);
    AppGlobals::gFontCount += r;
    AppGlobals::gFontsLoaded = true;
    ProgWin::Close();
}

void Unload(const FolderItemPtr &)
{
    if (!AppGlobals::gFontsLoaded)
        return;
    ProgWin::Show();
    ProgWin::setStatus(QStringLiteral("Unloading Fonts..."));
    ProgWin::setValue(0, 0);
    ATSFontDeactivateMBS(AppGlobals::gOSXFontHandle, kActivateNoNotify);
    ProgWin::setStatus(QString());
    // A maximum of 1 ends the busy indicator and leaves the bar empty.
    ProgWin::setValue(0, 1);
    AppGlobals::gFontCount = 0;
    AppGlobals::gFontsLoaded = false;
    ProgWin::Close();
}

bool folderFontsActive()
{
    // A handle of 0 means no activation was made, so no query is made.
    return AppGlobals::gOSXFontHandle != 0 && FontActivation::isActive(AppGlobals::gOSXFontHandle);
}

} // namespace glyphnote::Fonts
