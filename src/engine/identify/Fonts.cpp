#include "engine/identify/Fonts.h"

#include <cmath>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include "engine/identify/CrashFiles.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/TextInputStream.h"
#include "framework/core/TextOutputStream.h"

namespace glyphnote::Fonts {

namespace {

// The crash log's own fourth line, written before the question is asked: its
// family already stands in a bad-font list. A start that ends before the
// question is answered keeps the log, and the next start asks again without
// listing the family a second time.
constexpr char kListedMark[] = "listed";

struct CrashRecord
{
    QString family;
    QString file;
    QString letter;
    bool listed = false;
};

// True when file is not empty and its last byte does not end a line, so an
// appended line needs a line break first to stay a line of its own.
bool endsInsideALine(const FolderItem &file)
{
    QFile f(file.AbsolutePath());
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    if (!f.seek(f.size() - 1))
        return false;
    char last = 0;
    if (!f.getChar(&last))
        return false;
    return last != '\n' && last != '\r';
}

bool appendLine(const FolderItem &file, const QString &line)
{
    const bool existed = file.Exists();
    const qint64 oldSize = file.Length();
    try {
        const bool needsBreak = endsInsideALine(file);
        const TextOutputStreamPtr out = TextOutputStream::Append(file);
        if (needsBreak)
            out->Write(QStringLiteral("\n"));
        out->WriteLine(line);
        out->Close();
        return true;
    } catch (const IOException &) {
        // A full disk may have taken the start of the line: cut it off again,
        // so the list keeps whole lines only.
        if (existed)
            QFile::resize(file.AbsolutePath(), oldSize);
        else
            file.Delete();
        return false;
    }
}

// The lines of a text file, at least one when it exists (an empty file gives
// one empty line); none when it does not. An unreadable file gives what could
// be read.
QStringList readLines(const FolderItem &file)
{
    QStringList lines;
    if (!file.Exists())
        return lines;
    try {
        const TextInputStreamPtr in = TextInputStream::Open(file);
        do {
            lines << in->ReadLine();
        } while (!in->EndOfFile());
        in->Close();
    } catch (const IOException &) {
        // An unreadable list skips what could not be read; the run goes on.
    }
    return lines;
}

// Every bad-font list, beside the application first.
QStringList readBadFontLists()
{
    QStringList lines;
    for (const FolderItemPtr &list : CrashFiles::toRead(kBadFontsFileName))
        lines << readLines(*list);
    return lines;
}

// The first crash log there is, beside the application first; nullptr for none.
FolderItemPtr findCrashLog()
{
    for (const FolderItemPtr &log : CrashFiles::toRead(kCrashLogFileName)) {
        if (log->Exists())
            return log;
    }
    return nullptr;
}

CrashRecord readCrashLog(const FolderItem &log)
{
    CrashRecord record;
    try {
        const TextInputStreamPtr in = TextInputStream::Open(log);
        record.family = in->ReadLine();
        record.file = in->ReadLine();
        record.letter = in->ReadLine();
        record.listed = in->ReadLine() == QLatin1String(kListedMark);
        in->Close();
    } catch (const IOException &) {
        record.family.clear();
    }
    return record;
}

// Rewrites the log with the mark that its family is listed; false when it
// cannot be rewritten.
bool markListed(const FolderItem &log, const CrashRecord &record)
{
    QSaveFile file(log.AbsolutePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : {record.family, record.file, record.letter, QString::fromLatin1(kListedMark)}) {
        file.write(line.toUtf8());
        file.write("\n", 1);
    }
    return file.commit();
}

// Appends family to the first bad-font list that takes it: beside the
// application, else among the user's data. False when neither does.
bool addToBadFontList(const QString &family)
{
    for (const FolderItemPtr &list : CrashFiles::toRead(kBadFontsFileName)) {
        const FolderItemPtr folder = list->Parent();
        if (folder && !folder->Directory() && !folder->CreateAsFolder())
            continue;
        if (appendLine(*list, family))
            return true;
    }
    return false;
}

// Reads "Glyphnote.list" from folder when it holds one, else from the first
// place that does.
void loadResumeList(const FolderItemPtr &folder)
{
    lastrun.reset();
    FolderItemPtr list = folder ? folder->Child(QString::fromLatin1(kResumeListFileName)) : nullptr;
    if (!list || !list->Exists()) {
        list = nullptr;
        for (const FolderItemPtr &candidate : CrashFiles::toRead(kResumeListFileName)) {
            if (candidate->Exists()) {
                list = candidate;
                break;
            }
        }
    }
    if (!list)
        return;
    // readLines gives one empty line for an empty file, which is no record.
    ResumeListFormat::Contents contents = ResumeListFormat::read(readLines(*list));
    for (Glyphnote &record : contents.rows)
        fontlist.push_back(std::move(record));
    lastrun = contents.mark;
}

} // namespace

QString crashMessage(const QString &family)
{
    return QStringLiteral("Glyphnote quit the last time because it encountered a problem with the font '") + family
        + QStringLiteral("'. We are adding that font to the list of fonts to skip. Would you like to continue "
                         "where we left off?");
}

QString unlistedCrashMessage(const QString &family, const QString &listPath)
{
    return QStringLiteral("Glyphnote quit the last time because it encountered a problem with the font '") + family
        + QStringLiteral("'. It could not be added to the list of fonts to skip (\u201C") + listPath
        + QStringLiteral("\u201D cannot be written), so it is skipped only until Glyphnote quits. Would you like to "
                         "continue where we left off?");
}

void identifyBadFonts()
{
    QString unlistedFamily; // the crash log's family, when no list took it
    if (const FolderItemPtr crashLog = findCrashLog()) {
        CrashRecord record = readCrashLog(*crashLog);
        lastfile = record.file;
        lastletter = record.letter;
        if (record.family.isEmpty()) {
            // An unreadable or empty log names no font: nothing to add or ask.
            crashLog->Delete();
            lastfile.clear();
            lastletter.clear();
        } else {
            // A log that can be neither marked nor deleted (left in a folder
            // this user cannot write) comes back at every start: its family
            // is listed once.
            const FolderItemPtr logFolder = crashLog->Parent();
            const bool logStays = !logFolder || !CrashFiles::canCreateFilesIn(*logFolder);
            if (!record.listed && logStays && readBadFontLists().contains(record.family))
                record.listed = true;
            if (!record.listed) {
                record.listed = addToBadFontList(record.family);
                if (record.listed)
                    markListed(*crashLog, record);
            }
            if (!record.listed)
                unlistedFamily = record.family;
            const QString question = record.listed
                ? crashMessage(record.family)
                : unlistedCrashMessage(record.family, CrashFiles::toRead(kBadFontsFileName).back()->AbsolutePath());
            const int answer = MsgBox(question, kMsgBoxYesNo, QString());
            if (answer == kAnswerYes) {
                loadResumeList(logFolder);
            } else {
                lastfile.clear();
                lastletter.clear();
            }
            // A quit while the question was up is no answer: the log stays,
            // and the next start asks again.
            if (answer != kAnswerNone)
                crashLog->Delete();
        }
    }

    badfonts << readBadFontLists();
    if (!unlistedFamily.isEmpty())
        badfonts << unlistedFamily;
}

void loadBadFontList()
{
    loadResumeList(nullptr);
}

std::optional<Glyphnote> resumeRecord(const QString &line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (line.isEmpty() || bar < 0)
        return std::nullopt;
    QString rest = line.mid(bar + 1);
    const qsizetype secondBar = rest.indexOf(QLatin1Char('|'));
    if (secondBar >= 0)
        rest.truncate(secondBar);
    Glyphnote record;
    record.Name = line.left(bar);
    // A number beyond single precision reads as 0, like one beyond double.
    const float match = float(leadingNumber(rest));
    record.Match = std::isfinite(match) ? match : 0.0f;
    return record;
}

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(1), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace glyphnote::Fonts
