// Activation of the user's font folder for this process, and its undoing: the
// Fonts module's Load and Unload. They keep the activation state in AppGlobals
// (gFontsLoaded, gOSXFontHandle, gFontCount) and show the main window's
// progress bar (ProgWin) while they work. UI thread only.
#pragma once

#include <cstdint>

#include "framework/core/FolderItem.h"

namespace glyphnote::Fonts {

// Activates the fonts of folder and its subfolders, unless folder is the
// application's own folder (which stands for no font folder) or the fonts
// count as activated already. quiet 0 shows "Loading Fonts..." while it works.
// A failed activation shows nothing and still counts as activated.
void Load(const FolderItemPtr &folder, std::int32_t quiet);

// Deactivates the fonts of the last activation when they count as activated.
// The argument is not used.
void Unload(const FolderItemPtr &folder);

// True while the fonts of the last activation are active for this process.
bool folderFontsActive();

} // namespace glyphnote::Fonts
