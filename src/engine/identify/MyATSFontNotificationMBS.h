// The program's font-change watch: on a change of the installed fonts it marks
// the font list as changed and the font folder as not activated, so the next
// run lists the families anew and activates the folder again. Kept for the
// whole run in AppGlobals::myATS.
#pragma once

#include "plugins/fonts/ATSFontNotificationMBS.h"

namespace glyphnote {

class MyATSFontNotificationMBS : public ATSFontNotificationMBS
{
public:
    using ATSFontNotificationMBS::ATSFontNotificationMBS;

    void Event_Changed() override;
};

} // namespace glyphnote
