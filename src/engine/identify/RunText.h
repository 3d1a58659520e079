// The texts an identification run shows and hands on: the status line written
// for every family and the name a result is listed under.
#pragma once

#include <QString>

namespace glyphnote::Identify {

// P of the status line for family i of 0..n: i / n * 100 computed in double and
// rounded to the nearest whole number (halves away from zero). With a single
// family (n = 0) that family is also the last one, so it reads 100.
int statusPercent(int i, int n);

// Localize::kComplete(), ": ", P, "%     ", i, " of ", n, a line break, name;
// e.g. "Complete: 37%     185 of 499" and the family on the second line.
QString statusLine(int i, int n, const QString &name);

// The family itself, or in symbol mode the family, ": " and the character.
QString resultName(const QString &family, const QString &character, bool symbolMode);

// What a run says, before it starts, of a font folder it may not read.
QString unreadableFontFolderMessage(const QString &path);

// The one-character text of a code from 0 to 255 in symbol mode (Latin-1, which
// is also the first 256 Unicode code points).
QString symbolCharacter(int code);

} // namespace glyphnote::Identify
