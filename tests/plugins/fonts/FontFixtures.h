// Font files for tests, made in code from the Debian fonts the test command
// installs (fonts-dejavu-core): a copy of DejaVu Sans under another family name,
// and damaged copies named after their fault.
#pragma once

#include <QByteArray>
#include <QString>

namespace glyphnote::test {

// The file of an installed family's regular face, as fontconfig finds it; empty
// when the family is not installed.
QString installedFontFile(const QString &family);

// DejaVu Sans with every "DejaVu Sans" in its name table replaced by family,
// which must be exactly 11 characters long. Empty when DejaVu Sans is missing.
QByteArray renamedDejaVuSans(const QByteArray &family);

// Damaged fonts, from a good one.
QByteArray truncatedAfterTableDirectory(const QByteArray &font); // header and table records only
QByteArray truncatedHalfway(const QByteArray &font);
QByteArray tablesZeroed(const QByteArray &font);                  // table records intact, data all zero
// One table's data (tag such as "glyf", "loca", "cmap") overwritten with noise
// or zeros; the rest of the font, its name included, stays good.
QByteArray tableScrambled(const QByteArray &font, const QByteArray &tag);
QByteArray tableZeroed(const QByteArray &font, const QByteArray &tag);
QByteArray garbageWithFontMagic(int size);                        // TrueType signature, then noise

// Writes bytes to path (folders created); false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace glyphnote::test
