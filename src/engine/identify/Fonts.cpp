#include "engine/identify/Fonts.h"

#include <cmath>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/TextInputStream.h"
#include "framework/core/TextOutputStream.h"

namespace glyphnote::Fonts {

namespace {

FolderItemPtr besideApplication(const char *name)
{
    return GetFolderItem(QString())->Child(QString::fromLatin1(name));
}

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

} // namespace

QString crashMessage(const QString &family)
{
    return QStringLiteral("Glyphnote quit the last time because it encountered a problem with the font '") + family
        + QStringLiteral("'. We are adding that font to the list of fonts to skip. Would you like to continue "
                         "where we left off?");
}

void identifyBadFonts()
{
    const FolderItemPtr crashLog = besideApplication(kCrashLogFileName);
    const FolderItemPtr badList = besideApplication(kBadFontsFileName);

    QString unlistedFamily; // the crash log's family, when it could not be added to the file
    if (crashLog->Exists()) {
        QString family;
        try {
            const TextInputStreamPtr in = TextInputStream::Open(*crashLog);
            family = in->ReadLine();
            lastfile = in->ReadLine();
            lastletter = in->ReadLine();
            in->Close();
        } catch (const IOException &) {
            family.clear();
        }
        // Gone before the question is asked: a program that ends while the
        // question is open (killed, or crashed) must not ask again at the next
        // start, nor add the family once more for the same crash.
        crashLog->Delete();
        if (family.isEmpty()) {
            // An unreadable or empty log names no font: nothing to add or ask.
            lastfile.clear();
            lastletter.clear();
        } else {
            if (!appendLine(*badList, family))
                unlistedFamily = family;
            if (MsgBox(crashMessage(family), kMsgBoxYesNo, QString()) == kAnswerYes) {
                loadBadFontList();
            } else {
                lastfile.clear();
                lastletter.clear();
            }
        }
    }

    badfonts << readLines(*badList);
    if (!unlistedFamily.isEmpty())
        badfonts << unlistedFamily;
}

void loadBadFontList()
{
    lastrun.reset();
    const FolderItemPtr list = besideApplication(kResumeListFileName);
    if (!list->Exists())
        return;
    // readLines gives one empty line for an empty file, which is no record.
    ResumeListFormat::Contents contents = ResumeListFormat::read(readLines(*list));
    for (Glyphnote &record : contents.rows)
        fontlist.push_back(std::move(record));
    lastrun = contents.mark;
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
