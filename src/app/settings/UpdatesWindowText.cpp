/*
 * Each function looks its own "UpdatesWindow." key up in the TextConstants table at every call,
 * giving the translation or the English default.
 */
#include "app/settings/UpdatesWindowText.h"

#include "app/settings/TextConstants.h"

namespace glyphnote::UpdatesWindowText {

QString kCheckingForUpdates() { return TextConstants::text("UpdatesWindow.kCheckingForUpdates"); }
QString kUpdate() { return TextConstants::text("UpdatesWindow.kUpdate"); }
QString kVersionAvailable() { return TextConstants::text("UpdatesWindow.kVersionAvailable"); }
QString kNoUpdates() { return TextConstants::text("UpdatesWindow.kNoUpdates"); }

} // namespace glyphnote::UpdatesWindowText
