// The update window's own text constants. The window class forwards its
// constants of the same names to these, so their keys stay "UpdatesWindow.k...".
#pragma once

#include <QString>

namespace glyphnote::UpdatesWindowText {

// "Checking for updates to Glyphnote™"; a translation may write "#kAppName".
QString kCheckingForUpdates();
QString kUpdate();
// "Version 1 is available": the first "1" stands for the new version.
QString kVersionAvailable();
QString kNoUpdates();

} // namespace glyphnote::UpdatesWindowText
