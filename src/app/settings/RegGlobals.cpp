/*
 * Reads and writes the preferences through AppGlobals' own reader and writer, with the file's
 * place and name worked out by getPrefFile, prefFileName and lastIndexOf. vers2num makes a version
 * comparable as a float by padding each part after the first to three digits and parsing the
 * joined text. The last three functions fetch shared button texts from the TextConstants table at
 * each call.
 */
#include "app/settings/RegGlobals.h"

#include <QLocale>
#include <QSaveFile>
#include <QStringList>

#include "app/settings/AppGlobals.h"
#include "app/settings/TextConstants.h"
#include "framework/core/BinaryStream.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"

namespace glyphnote::RegGlobals {

void readprefs()
{
    const FolderItemPtr file = getPrefFile();
    // A missing file is not an error: the settings keep the values they already hold.
    if (!file->Exists())
        return;
    const BinaryStreamPtr stream = BinaryStream::Open(*file);
    AppGlobals::readMyPrefs(*stream);
    stream->Close();
}

void saveprefs()
{
    const FolderItemPtr file = getPrefFile();
    // A new account may not have its preferences folder yet.
    const FolderItemPtr folder = file->Parent();
    if (folder && !folder->Exists())
        folder->CreateAsFolder();

    // Ownership of the QSaveFile moves into the stream on the next line.
    auto saveFile = std::make_unique<QSaveFile>(file->AbsolutePath());
    // Opening fails before anything is written, so the message can give the path and Qt's reason
    // with the old file untouched.
    if (!saveFile->open(QIODevice::WriteOnly))
        throw IOException("Cannot save the preferences to \"" + file->AbsolutePath().toStdString()
                          + "\": " + saveFile->errorString().toStdString());
    BinaryStream stream(std::move(saveFile));
    try {
        AppGlobals::saveMyPrefs(stream);
        // Close is inside the try, so a failure while finishing the file gets the same path-naming
        // message as a failure while writing.
        stream.Close();
    } catch (const IOException &e) {
        // The stream's own message (a full disk, say) does not name the file.
        throw IOException("Cannot save the preferences to \"" + file->AbsolutePath().toStdString() + "\": " + e.what());
    }
}

bool saveprefsTellingFailure()
{
    try {
        saveprefs();
        return true;
    } catch (const IOException &error) {
        // Only IOException is caught; both throws in saveprefs build their text with toStdString,
        // which is UTF-8, hence fromUtf8.
        MsgBox(QString::fromUtf8(error.what()));
        return false;
    }
}

FolderItemPtr getPrefFile()
{
    // An executable named "Glyphnote" gives "Glyphnote.pref" in the preferences folder.
    return SpecialFolder::Preferences()->Child(prefFileName(SpecialFolder::ExecutableFile()->Name()));
}

QString prefFileName(const QString &applicationName)
{
    const std::int32_t p = lastIndexOf(applicationName, QStringLiteral("."));
    // p is 1-based, so left(p) keeps the dot: "Glyphnote.bin" has its dot at 10 and gives
    // "Glyphnote.", then "Glyphnote.pref". With no dot, p is 0 and a dot is appended.
    const QString base = p != 0 ? applicationName.left(p) : applicationName + QLatin1Char('.');
    return base + QStringLiteral("pref");
}

std::int32_t lastIndexOf(const QString &s, const QString &sub)
{
    // Starts at the last position where sub still fits and walks back, so the first hit is the
    // last occurrence: for "a.b.c" and "." it tries 5, then finds 4. When sub is longer than s the
    // loop never runs.
    for (qsizetype i = s.size() - sub.size() + 1; i >= 1; --i) {
        if (QStringView(s).mid(i - 1, sub.size()) == sub)
            return std::int32_t(i);
    }
    return 0;
}

FolderItemPtr parsePath(const QString &path)
{
    return GetFolderItem(path);
}

bool standsForNoFontFolder(const FolderItemPtr &folder)
{
    if (!folder)
        return true;
    const FolderItemPtr applicationFolder = GetFolderItem(QString());
    // The two items are compared by absolute path. When the application's folder cannot be had, a
    // non-null folder never counts as none.
    return applicationFolder && folder->AbsolutePath() == applicationFolder->AbsolutePath();
}

namespace {

// The digits a part starts with, without leading zeros, at least three of them:
// "2" -> "002", "45rc" -> "045", "1000" -> "1000", "" or "x" -> "000". Kept as
// text, so a part of any length converts without overflow.
QString threePlaces(QStringView part)
{
    qsizetype end = 0;
    while (end < part.size() && part.at(end) >= QLatin1Char('0') && part.at(end) <= QLatin1Char('9'))
        ++end;
    QString digits = part.left(end).toString();
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.rightJustified(3, QLatin1Char('0'));
}

// The number that text starts with (white space, sign, digits, a point and its
// digits, an exponent), read with "." as the decimal point; 0 when none.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    auto isDigit = [&text](qsizetype at) {
        return at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
    };
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // start lies after the white space but before the sign, so a minus sign is parsed with the
    // number.
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool anyDigit = false;
    while (isDigit(i)) {
        ++i;
        anyDigit = true;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            ++i;
            anyDigit = true;
        }
    }
    // A lone sign or point, as in "-." or "x", has no digits and gives 0 without a parse.
    if (!anyDigit)
        return 0.0;
    qsizetype end = i;
    // The exponent counts only when digits follow: "2e" and "2e+" read as 2, "2e3" as 2000.
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < text.size() && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            end = j;
        }
    }
    // The C locale keeps "." as the decimal point whatever the user's locale.
    return QLocale::c().toDouble(QStringView(text).mid(start, end - start));
}

} // namespace

float vers2num(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    // split always yields at least one part, so first() exists; an empty version gives "." and so
    // 0.
    QString number = parts.first() + QLatin1Char('.');
    // Parts are padded and joined without dots: "2.10" becomes "2.010" and "2.9" becomes "2.009",
    // so 2.10 ranks above 2.9.
    for (qsizetype i = 1; i < parts.size(); ++i)
        number += threePlaces(parts.at(i));
    // A float holds about seven significant digits, so later parts of a long version can vanish in
    // the conversion.
    return float(leadingNumber(number));
}

QString kCheckForUpdates() { return TextConstants::text("RegGlobals.kCheckForUpdates"); }
QString kOk() { return TextConstants::text("RegGlobals.kOk"); }
QString kCancel() { return TextConstants::text("RegGlobals.kCancel"); }

} // namespace glyphnote::RegGlobals
