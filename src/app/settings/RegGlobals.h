// Finding, writing and reading the preferences file, the shared button texts
// and the version-number conversion of the update check. The file lives in the
// user's preferences folder and is named after the application file.
#pragma once

#include <cstdint>
#include <memory>

#include <QString>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace RegGlobals {

// Reads the preferences file into the AppGlobals settings, when the file exists.
// Throws IOException when an existing file cannot be opened.
void readprefs();
// Writes the settings to the preferences file. The new content goes to a
// temporary file that replaces the old one only once complete, so a failed save
// (IOException) leaves the previous file as it was.
void saveprefs();
// saveprefs, and when it fails a message box that says what failed and which
// file; false then. The settings in memory keep their values.
bool saveprefsTellingFailure();
// The preferences file (it need not exist).
FolderItemPtr getPrefFile();
// The preferences file's name for an application file name: the name up to and
// including its last ".", or the whole name and a "."; then "pref".
QString prefFileName(const QString &applicationName);

// 1-based position of the last occurrence of sub in s; 0 when there is none.
std::int32_t lastIndexOf(const QString &s, const QString &sub);
// The item that an absolute path names; "" names the folder of the application.
FolderItemPtr parsePath(const QString &path);
// True when folder means no font folder: none, or the folder of the
// application, which is what an empty path names.
bool standsForNoFontFolder(const FolderItemPtr &folder);

// Dotted version text as a number that orders versions: the first part keeps its
// digits, each further part adds three decimal places ("1.2.3" -> 1.002003).
float vers2num(const QString &version);

QString kCheckForUpdates();
QString kOk();
QString kCancel();

} // namespace RegGlobals
} // namespace glyphnote
