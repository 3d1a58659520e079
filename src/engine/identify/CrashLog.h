// Writes the crash log "Glyphnote.log" when the process dies on a fatal signal
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) while a run works on a family:
// line 1 the family, line 2 the picture file, line 3 the character. The record
// and the log's path are prepared before each family, so the handler only
// opens, writes and closes (async-signal-safe), then lets the signal's default
// action end the process. The handler runs on its own stack, so a stack
// overflow is logged too. UI thread only; the handlers stay for the process.
#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace CrashLog {

// Installs the signal handlers (once) and sets the log file, by default
// "Glyphnote.log" where CrashFiles writes (beside the application, or among
// the user's data when that folder cannot be written). False when the path is
// too long to keep, in which case nothing is logged.
bool install(const FolderItemPtr &logFile = nullptr);

// From now until the next call or clearCurrent, a fatal signal writes these
// three lines. Line breaks inside a field become spaces; a field is cut at 4 KB.
void setCurrent(const QString &family, const QString &pictureFile, const QString &character);

// No work in hand: a fatal signal writes nothing.
void clearCurrent();

// What a fatal signal would write now: the three lines, or nothing when no
// record is armed.
QByteArray armedRecord();

} // namespace CrashLog
} // namespace glyphnote
