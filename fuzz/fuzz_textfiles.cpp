// The start-up reading of the three text files beside the application (crash
// log, bad-font list, resume list) over arbitrary contents. The input's first
// byte says which files exist and how the crash question is answered; two
// 16-bit lengths cut the rest into the crash log, the bad-font list and the
// resume list. Afterwards the crash log is gone, the bad-font list holds what
// it held before (plus the crash log's font as a last line of its own),
// Fonts::badfonts ends with that font, and nothing escapes as an exception.
#include <cmath>

#include <QDir>
#include <QFile>

#include "FuzzSupport.h"
#include "engine/identify/Fonts.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"

using namespace glyphnote;

namespace {

// Bits of the input's first byte. For example, 0x0B means a crash log and a bad-font list exist,
// there is no resume list, and the answer is Yes.
constexpr std::uint8_t kHasCrashLog = 1;
constexpr std::uint8_t kHasBadFonts = 2;
constexpr std::uint8_t kHasResumeList = 4;
constexpr std::uint8_t kAnswersYes = 8;

struct Files
{
    std::uint8_t flags = 0;
    QByteArray crashLog;
    QByteArray badFonts;
    QByteArray resumeList;
};

// Byte 0 holds the flags. Bytes 1–2 and 3–4 are little-endian lengths of the crash log and the
// bad-font list, and the rest from byte 5 is cut in that order. A length longer than what remains
// takes only what remains. For 01 03 00 02 00 followed by "abcdef", the crash log is "abc", the
// list "de" and the resume list "f".
Files split(const QByteArray &input)
{
    Files files;
    if (input.isEmpty())
        return files;
    files.flags = std::uint8_t(input[0]);
    auto length = [&input](qsizetype at) {
        // A length whose second byte lies past the input counts as 0, so a 4-byte input gives an
        // empty bad-font list.
        return at + 1 < input.size() ? qsizetype(std::uint8_t(input[at])) | (qsizetype(std::uint8_t(input[at + 1])) << 8) : 0;
    };
    QByteArray rest = input.mid(5);
    files.crashLog = rest.left(length(1));
    rest.remove(0, files.crashLog.size());
    files.badFonts = rest.left(length(3));
    rest.remove(0, files.badFonts.size());
    files.resumeList = rest;
    return files;
}

QString folderPath(const char *name)
{
    return fuzz::scratchFolder() + QLatin1Char('/') + QString::fromLatin1(name);
}

// Removing first keeps a file left by an earlier input from being read again; with exists set,
// even empty bytes make an empty file.
void place(const char *name, bool exists, const QByteArray &bytes)
{
    QFile::remove(folderPath(name));
    if (exists)
        fuzz::writeFile(folderPath(name), bytes);
}

// These lists outlive an input in the same process, so each run starts from empty and the checks
// see only this input's effect.
void resetFontsModule()
{
    Fonts::badfonts.clear();
    Fonts::fontlist.clear();
    Fonts::lastfile.clear();
    Fonts::lastletter.clear();
}

// Each CR and each LF counts as a break, so CRLF counts twice; the result serves only as a ceiling
// on lines.
int lineCount(const QByteArray &bytes)
{
    return int(bytes.count('\n') + bytes.count('\r')) + 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setApplicationFolderForTesting(fuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Files files = split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const bool hadList = files.flags & kHasBadFonts;
    // Empty when no list was placed, matching what readFile returns for a missing file.
    const QByteArray oldList = hadList ? files.badFonts : QByteArray();
    place(Fonts::kCrashLogFileName, files.flags & kHasCrashLog, files.crashLog);
    place(Fonts::kBadFontsFileName, hadList, files.badFonts);
    place(Fonts::kResumeListFileName, files.flags & kHasResumeList, files.resumeList);
    resetFontsModule();

    QStringList asked;
    const int answer = (files.flags & kAnswersYes) ? kAnswerYes : kAnswerNo;
    // Stands in for the message box: it records every question and answers it from the flag, and
    // the earlier handler is put back after the call.
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString &text, int buttons, const QString &title) {
        fuzz::check(buttons == kMsgBoxYesNo && title.isEmpty(), "the crash question has the wrong buttons or a title");
        asked << text;
        return answer;
    });
    try {
        Fonts::identifyBadFonts();
    } catch (const std::exception &e) {
        fuzz::fail("identifyBadFonts threw", QString::fromUtf8(e.what()));
    }
    setMsgBoxHandler(previous);

    fuzz::check(!QFile::exists(folderPath(Fonts::kCrashLogFileName)), "the crash log is still there");
    fuzz::check(asked.size() <= 1, "the crash question was asked more than once");

    const QByteArray listAfter = fuzz::readFile(folderPath(Fonts::kBadFontsFileName));
    if (asked.isEmpty()) {
        fuzz::check(listAfter == oldList && QFile::exists(folderPath(Fonts::kBadFontsFileName)) == hadList,
                    "the bad-font list changed without a crash log");
        fuzz::check(Fonts::lastfile.isEmpty() && Fonts::lastletter.isEmpty() && Fonts::fontlist.empty(),
                    "crash-log state without a question");
    } else {
        // The font stands between the template's first quote and its tail.
        const QString emptyMessage = Fonts::crashMessage(QString());
        // The font's length is how much longer the question is than the empty template. For
        // example, a 30-character template and a 37-character question give the 7 characters after
        // the first quote, and the next check rebuilds the whole text from them.
        const qsizetype quote = emptyMessage.indexOf(QLatin1Char('\''));
        const QString family = asked[0].mid(quote + 1, asked[0].size() - emptyMessage.size());
        fuzz::check(asked[0] == Fonts::crashMessage(family), "the crash question is not the documented text", asked[0]);
        fuzz::check(!family.isEmpty() && !family.contains(QLatin1Char('\n')) && !family.contains(QLatin1Char('\r')),
                    "the crash question names no single-line font", family);
        // A break goes in only when the old list ends mid-line, so the font becomes a line of its
        // own.
        const bool needsBreak = !oldList.isEmpty() && !oldList.endsWith('\n') && !oldList.endsWith('\r');
        const QByteArray expected = oldList + (needsBreak ? "\n" : "") + family.toUtf8() + "\n";
        fuzz::check(listAfter == expected, "the bad-font list is not the old list plus the font's line",
                    QString::fromUtf8(listAfter.right(200)));
        fuzz::check(!Fonts::badfonts.isEmpty() && Fonts::badfonts.last() == family,
                    "the crash log's font is not the last bad font", family);
        // Only a Yes may leave the crash log's state behind.
        if (answer != kAnswerYes)
            fuzz::check(Fonts::lastfile.isEmpty() && Fonts::lastletter.isEmpty() && Fonts::fontlist.empty(),
                        "answering No kept the crash state");
    }
    if (!hadList && asked.isEmpty())
        fuzz::check(Fonts::badfonts.isEmpty(), "bad fonts without a list");
    if (hadList)
        fuzz::check(Fonts::badfonts.size() <= lineCount(listAfter), "more bad fonts than lines");

    // Each resume record needs at least one line of the resume list.
    const int barLines = lineCount(files.resumeList);
    fuzz::check(Fonts::fontlist.size() <= std::size_t(barLines), "more resume records than lines");
    for (const Glyphnote &record : Fonts::fontlist) {
        fuzz::check(!record.Name.contains(QLatin1Char('|')) && std::isfinite(record.Match),
                    "a resume record with a bar in its name or a match that is no number", record.Name);
    }
    return 0;
}
