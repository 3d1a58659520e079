// The system's font folders as fontconfig knows them, and the reload that makes
// fonts added to or removed from them visible to this process. Qt has no public
// call to re-read the installed fonts: after fontconfig is reinitialised, adding
// and removing one application font makes Qt drop and rebuild its font list,
// which keeps the process's own activated fonts.
#pragma once

#include <QStringList>

namespace glyphnote::SystemFonts {

// Every folder fontconfig reads fonts from, subfolders included, whether or not
// it exists yet (a per-user folder is often created later).
QStringList fontFolders();

// Re-reads the installed fonts: fontconfig rescans its folders and Qt's family
// list follows. Returns false when fontconfig could not reload its configuration
// (the old one then stays in use). Needs a QGuiApplication.
bool reload();

} // namespace glyphnote::SystemFonts
