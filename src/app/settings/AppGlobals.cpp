#include "app/settings/AppGlobals.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QStringDecoder>

#include "app/settings/RegGlobals.h"
#include "framework/core/BinaryStream.h"
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RuntimeException.h"

namespace glyphnote::AppGlobals {

namespace {

constexpr int kSampleTypeCustom = 2;
constexpr int kLastSampleType = 2;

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

bool readTextBytes(BinaryStream &stream, QByteArray &bytes)
{
    if (!haveBytes(stream, 1))
        return false;
    const int length = stream.ReadByte();
    if (!haveBytes(stream, length))
        return false;
    bytes = stream.Read(length);
    return true;
}

// The font folder that a stored path names. "" is no folder; so is a path that
// no folder chooser wrote (damaged bytes: not UTF-8, not absolute), and the
// application's own folder, which older versions stored for none.
FolderItemPtr fontFolderFromStored(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString path = utf8(bytes);
    if (path.isEmpty() || utf8.hasError() || !path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return nullptr;
    FolderItemPtr folder = RegGlobals::parsePath(path);
    return RegGlobals::standsForNoFontFolder(folder) ? nullptr : folder;
}

// A stored Boolean is one byte, 0 or 1; anything else is damage and reads as off.
bool booleanFromStored(std::uint8_t byte)
{
    return byte == 1;
}

// Numbers outside what the preferences dialog can set read as their default.
std::int32_t inRangeOrDefault(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high ? value : 0;
}

} // namespace

void saveMyPrefs(BinaryStream &stream)
{
    const QString folderPath =
        RegGlobals::standsForNoFontFolder(gFontFolder) ? QString() : gFontFolder->AbsolutePath();
    // A cut path would name another folder: refuse it instead.
    if (folderPath.toUtf8().size() > kMaxPStringBytes)
        throw IOException("The font folder's path is longer than " + std::to_string(kMaxPStringBytes)
                          + " bytes and cannot be saved in the preferences: " + folderPath.toStdString());
    const QString customText = gSampleType == kSampleTypeCustom ? gSampleCustomText : QString();
    // A cut text would print other than what the user typed: refuse it too.
    if (const qsizetype bytes = customText.toUtf8().size(); bytes > kMaxPStringBytes)
        throw IOException("The custom sample text is " + std::to_string(bytes) + " bytes long; the preferences hold at most "
                          + std::to_string(kMaxPStringBytes) + ". Please shorten it.");
    stream.WritePString(folderPath);
    stream.WriteBoolean(gAutoReduce);
    // Always written, empty without a date, so the reader finds the fields
    // after it where they belong.
    stream.WritePString(gLastUpdateCheck ? gLastUpdateCheck->ShortDate() : QString());
    stream.WriteShort(clampedToShort(gSampleType));
    stream.WritePString(customText);
    stream.WriteShort(clampedToShort(gMatchThreshold));
}

void readMyPrefs(BinaryStream &stream)
{
    if (!stream.EndOfFile()) {
        QByteArray path;
        if (!readTextBytes(stream, path))
            return;
        gFontFolder = fontFolderFromStored(path);
        if (!haveBytes(stream, 1))
            return;
        gAutoReduce = booleanFromStored(stream.ReadByte());
    }
    if (!stream.EndOfFile()) {
        QByteArray dateBytes;
        if (!readTextBytes(stream, dateBytes))
            return;
        const QString dateText = QString::fromUtf8(dateBytes);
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
        gSampleType = inRangeOrDefault(stream.ReadShort(), 0, kLastSampleType);
        QByteArray custom;
        if (!readTextBytes(stream, custom))
            return;
        // Broken UTF-8 reads with replacement characters, which take more
        // bytes; a text that would no longer fit when saved is damage.
        const QString text = QString::fromUtf8(custom);
        gSampleCustomText = text.toUtf8().size() <= kMaxPStringBytes ? text : QString();
        if (!haveBytes(stream, 2))
            return;
        gMatchThreshold = inRangeOrDefault(stream.ReadShort(), 0, kMaxMatchThreshold);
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
