// Well-known places: the folder that holds the application, the application file
// itself and the user's preferences folder. Tests redirect the first two with the
// ...ForTesting setters and the third with QStandardPaths::setTestModeEnabled.
#pragma once

#include <memory>

#include <QString>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace SpecialFolder {

// The folder of the running executable (or the test override).
FolderItemPtr ApplicationFolder();
// The running executable (or the test override).
FolderItemPtr ExecutableFile();
// The user's preferences folder: $XDG_CONFIG_HOME, by default ~/.config.
FolderItemPtr Preferences();

} // namespace SpecialFolder

// Overrides for tests; an empty path restores the real location.
void setApplicationFolderForTesting(const QString &path);
void setExecutableFileForTesting(const QString &path);
} // namespace glyphnote
