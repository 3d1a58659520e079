// Well-known places: the folder that holds the application, the application file
// itself, the user's preferences folder and the program's folder among the user's
// own data. Tests redirect the first two and the last with the ...ForTesting
// setters and the preferences folder with QStandardPaths::setTestModeEnabled.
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
// The program's folder among the user's own data: $XDG_DATA_HOME/Glyphnote, by
// default ~/.local/share/Glyphnote. It need not exist yet.
FolderItemPtr UserData();

} // namespace SpecialFolder

// Overrides for tests; an empty path restores the real location.
void setApplicationFolderForTesting(const QString &path);
void setExecutableFileForTesting(const QString &path);
void setUserDataFolderForTesting(const QString &path);
} // namespace glyphnote
