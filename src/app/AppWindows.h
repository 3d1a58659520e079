// The application's calls into the other windows and the font activation: the
// splash, the update check and the windows of the menu commands, and the
// deactivation of the font folder at quit. Kept together so that App reads as
// the order of its steps.
#pragma once

#include "framework/core/FolderItem.h"

namespace glyphnote::AppWindows {

// The about box, not modal, with its timer armed to close it (Mode 1).
void showSplash();
// The update window, its check started; the window waits for the answer on its
// own (and may close itself), so this returns at once.
void startUpdateCheck();
// The about box, modal, timer left off.
void showAboutBox();
void showUpdatesWindow();
void showPreferences();
void showTextPreview();
// Deactivates the font folder's fonts.
void unloadFontFolder(const FolderItemPtr &folder);

} // namespace glyphnote::AppWindows
