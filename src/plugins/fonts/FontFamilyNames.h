// The font family names that the process can use, each once, as the family
// iterator hands them out. Qt lists a family that several foundries supply as
// "Name [foundry]" once per foundry; those fold into "Name". Names that do not
// draw in a font of their own (Qt's generic "Serif", "Sans Serif", "Monospace"
// and any other alias) are left out. Needs a QGuiApplication.
#pragma once

#include <QString>
#include <QStringList>

namespace glyphnote::FontFamilyNames {

// "Nimbus Roman [urw]" gives "Nimbus Roman"; a name without a trailing
// bracketed foundry comes back unchanged.
QString withoutFoundry(const QString &qtFamily);

// Qt's family names with foundries folded, each name once (compared without
// regard to case, as Qt matches family names), in the order given.
QStringList foldFamilies(const QStringList &qtFamilies);

// True when the program's text font for name (font merging off) draws with
// that very family, so a rendering in it shows that family's own glyphs.
bool selectsItself(const QString &name);

// The usable families: Qt's list folded, each checked with selectsItself.
// Kept until Qt reports that its font database changed.
QStringList usableFamilies();

} // namespace glyphnote::FontFamilyNames
