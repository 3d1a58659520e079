/*
 * Event_Changed only sets two AppGlobals flags; it lists and loads no fonts itself.
 */
#include "engine/identify/MyATSFontNotificationMBS.h"

#include "app/settings/AppGlobals.h"

namespace glyphnote {

void MyATSFontNotificationMBS::Event_Changed()
{
    AppGlobals::MacFontListChanged = true;
    AppGlobals::gFontsLoaded = false;
}

} // namespace glyphnote
