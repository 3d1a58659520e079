// What the bench modes share: the picture they identify, the --size argument,
// and message boxes answered on the standard error stream.
#pragma once

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote::bench {

// text in family as the run scores it for a w x h picture: a picture that
// family matches perfectly.
PicturePtr preparedLike(const QString &family, const QString &text, int w, int h);

// "WxH" with both sides above 0 into w and h; false (and both untouched) otherwise.
bool parseSize(const QString &text, int &w, int &h);

// Every message box from now on is written to stderr and answered OK.
void messagesToStandardError();

} // namespace glyphnote::bench
