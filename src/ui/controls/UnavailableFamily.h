// Families that can no longer be drawn as themselves: a result names a family
// that was there when it was scored, but its font folder may have been unloaded
// or its fonts removed since. Asked for such a family, the font system hands
// out another face, so the sample, the preview and the printed sheet ask here
// first and show the notice instead of text in a stand-in face. Needs a
// QGuiApplication; UI thread only.
#pragma once

#include <QString>

namespace glyphnote::UnavailableFamily {

// True when text set in family would come out in another family's face.
// "System" (the system font) is always there.
bool isUnavailable(const QString &family);

// What stands where the family's text would be.
QString notice();

} // namespace glyphnote::UnavailableFamily
