// The Fonts module's file side: the bad-font list the identification run skips,
// and the start-up check that learns from a crash log. The three files lie in
// the folder that holds the application (GetFolderItem of an empty path), or,
// when that folder cannot be written, in the user's data folder (CrashFiles):
// "BadFonts.txt" (one family per line), "Glyphnote.log" (the crash log: family,
// picture file, character) and "Glyphnote.list" (the resume list: "name|match"
// per line, see ResumeListFormat). Activation (Load, Unload) is declared with
// the window code.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "engine/identify/Glyphnote.h"
#include "engine/identify/ResumeListFormat.h"

namespace glyphnote::Fonts {

inline constexpr char kBadFontsFileName[] = "BadFonts.txt";
inline constexpr char kCrashLogFileName[] = "Glyphnote.log";
inline constexpr char kResumeListFileName[] = "Glyphnote.list";

inline QStringList badfonts;          // "BadFonts.txt" as read at start-up, in file order
inline std::vector<Glyphnote> fontlist; // the resume list, when the user chose to continue
inline QString lastfile;              // line 2 of the crash log
inline QString lastletter;            // line 3 of the crash log
// What the resume list also told of its run (its mode, the last family it
// finished); nothing for a list written before it told that.
inline std::optional<ResumeListFormat::RunMark> lastrun;

// At start-up: the crash log is read, its family is appended to the first
// "BadFonts.txt" that takes it, beside the application or else among the
// user's data (a family named by two crash logs stands there twice), and the
// user is asked whether to continue where the program left off (Yes loads the
// resume list). The log is deleted once the question is answered; a quit
// while it is up leaves the log, and the next start asks again. Then every
// "BadFonts.txt" is read into badfonts, the one beside the application first.
// When no list can be written the family still goes into badfonts, so this
// session skips it, and the question says it was not added.
void identifyBadFonts();

// Reads "Glyphnote.list" into fontlist and lastrun; nothing when there is none.
void loadBadFontList();

// The question asked when a crash log names family and the family was added
// to a bad-font list.
QString crashMessage(const QString &family);
// The question asked when no bad-font list could take family; listPath names
// the list it was last tried in.
QString unlistedCrashMessage(const QString &family, const QString &listPath);

// One line of a resume list in the older format (rows only, without
// ResumeListFormat's header) as a record: the text before the first "|" and
// the number that starts the text after it (up to a second "|"), 0 when it
// does not start with one. Nothing for an empty line or a line without "|".
std::optional<Glyphnote> resumeRecord(const QString &line);

// The decimal number at the start of text (blanks before it allowed), or 0.
double leadingNumber(const QString &text);

} // namespace glyphnote::Fonts
