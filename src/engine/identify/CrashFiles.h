// Where the files that outlast a crash live: the bad-font list, the crash log
// and the resume list. They belong beside the application; when its folder
// cannot be written (a system-wide install), they go to the program's folder
// among the user's own data (SpecialFolder::UserData) instead. Reading looks
// in both, beside the application first, so files there still count.
#pragma once

#include <memory>
#include <vector>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace CrashFiles {

// True when a new file can be made in folder. Tried with a file of its own,
// which goes again at once: permission bits alone would not tell root about
// a read-only file system.
bool canCreateFilesIn(const FolderItem &folder);

// The folder new files go to: beside the application when a file can be made
// there; otherwise the user's data folder (made when missing).
FolderItemPtr writableFolder();

// The file called name in writableFolder().
FolderItemPtr toWrite(const char *name);

// The file called name in each folder it is looked for in: beside the
// application, then in the user's data folder (one entry when they are the
// same folder).
std::vector<FolderItemPtr> toRead(const char *name);

} // namespace CrashFiles
} // namespace glyphnote
