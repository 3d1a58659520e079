#include "app/settings/AppGlobals.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/settings/RegGlobals.h"
#include "framework/core/BinaryStream.h"
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote::AppGlobals {

namespace {

constexpr int kSampleTypeCustom = 2;

// A 16-bit field holds -32768..32767; values beyond are stored as the nearest
// end rather than wrapped into an unrelated number.
std::int16_t clampedToShort(std::int32_t value)
{
    return std::int16_t(std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                 std::numeric_limits<std::int16_t>::max()));
}

// Reading stops at a field that the file ends inside: fields read before it
// keep their new values, the rest keep what they held.
bool haveBytes(const BinaryStream &stream, qint64 count)
{
    return stream.bytesLeft() >= count;
}

bool readText(BinaryStream &stream, QString &text)
{
    if (!haveBytes(stream, 1))
        return false;
    const int length = stream.ReadByte();
    if (!haveBytes(stream, length))
        return false;
    text = QString::fromUtf8(stream.Read(length));
    return true;
}

} // namespace

void saveMyPrefs(BinaryStream &stream)
{
    const QString folderPath = gFontFolder ? gFontFolder->AbsolutePath() : QString();
    // A cut path would name another folder: refuse it instead.
    if (folderPath.toUtf8().size() > kMaxPStringBytes)
        throw IOException("The font folder's path is longer than " + std::to_string(kMaxPStringBytes)
                          + " bytes and cannot be saved in the preferences: " + folderPath.toStdString());
    stream.WritePString(folderPath);
    stream.WriteBoolean(gAutoReduce);
    // Always written, empty without a date, so the reader finds the fields
    // after it where they belong.
    stream.WritePString(gLastUpdateCheck ? gLastUpdateCheck->ShortDate() : QString());
    stream.WriteShort(clampedToShort(gSampleType));
    // A long custom text is kept up to the last whole character that fits.
    stream.WritePString(gSampleType == kSampleTypeCustom ? truncatedToUtf8Bytes(gSampleCustomText, kMaxPStringBytes)
                                                         : QString());
    stream.WriteShort(clampedToShort(gMatchThreshold));
}

void readMyPrefs(BinaryStream &stream)
{
    if (!stream.EndOfFile()) {
        QString path;
        if (!readText(stream, path))
            return;
        gFontFolder = RegGlobals::parsePath(path);
        if (!haveBytes(stream, 1))
            return;
        gAutoReduce = stream.ReadBoolean();
    }
    if (!stream.EndOfFile()) {
        QString dateText;
        if (!readText(stream, dateText))
            return;
        if (dateText.isEmpty()) {
            gLastUpdateCheck = nullptr;
        } else {
            DatePtr parsed;
            // An unreadable date counts as now, so no check is due this run.
            gLastUpdateCheck = ParseDate(dateText, parsed) ? parsed : std::make_shared<Date>();
        }
    }
    if (!stream.EndOfFile()) {
        if (!haveBytes(stream, 2))
            return;
        gSampleType = stream.ReadShort();
        QString custom;
        if (!readText(stream, custom))
            return;
        gSampleCustomText = custom;
        if (!haveBytes(stream, 2))
            return;
        gMatchThreshold = stream.ReadShort();
    }
}

void resetToDefaults()
{
    gFontFolder.reset();
    gAutoReduce = false;
    gLastUpdateCheck.reset();
    gSampleType = 0;
    gSampleCustomText.clear();
    gMatchThreshold = 0;
    gPicTypes.clear();
    gFontsLoaded = false;
    gOSXFontHandle = 0;
    gFontCount = 0;
    MacFontListChanged = false;
    myATS.reset();
    ps.reset();
}

} // namespace glyphnote::AppGlobals
