// The application-wide settings and shared state, alive for the whole run, and
// the writer and reader of the preferences block. Every other module reads and
// writes these directly. The reader takes a value that no save writes (damaged
// bytes) as its default; the writer refuses a text it would have to cut.
#pragma once

#include <cstdint>
#include <memory>

#include <QString>

namespace glyphnote {

class BinaryStream;
class Date;
class FolderItem;
class MyATSFontNotificationMBS;
class PrinterSetup;

using DatePtr = std::shared_ptr<Date>;
using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace AppGlobals {

inline FolderItemPtr gFontFolder;      // the user's font folder; none when unset
inline bool gAutoReduce = false;       // automatic reduction of large opened pictures
inline DatePtr gLastUpdateCheck;       // date of the last automatic update check
inline std::int32_t gSampleType = 0;   // printed sample: 0 alphabet, 1 pangram, 2 custom
inline QString gSampleCustomText;      // the custom printed sample text
inline std::int32_t gMatchThreshold = 0; // minimum match, in percent, for a listed font
inline QString gPicTypes;              // name of the picture file-type set
inline bool gFontsLoaded = false;      // the font folder's fonts count as activated
inline std::int32_t gOSXFontHandle = 0; // handle of the activated font container
inline std::int32_t gFontCount = 0;    // font count kept with the activation
inline bool MacFontListChanged = false; // the installed fonts changed since the last listing
inline std::shared_ptr<MyATSFontNotificationMBS> myATS; // the font-change watcher
inline std::shared_ptr<PrinterSetup> ps; // the page setup, kept for the run

// The match threshold is a percentage: 0 to this.
constexpr std::int32_t kMaxMatchThreshold = 100;

// Writes the application block to stream at its current position. No font
// folder, or the application's own folder, is written as "". Throws
// IOException, writing nothing, for a folder path or a custom sample text
// over 255 bytes.
void saveMyPrefs(BinaryStream &stream);
// Reads the application block from stream at its current position into the
// globals. "" reads as no font folder; a sample kind outside 0..2, a threshold
// outside 0..100, a Boolean byte other than 0 or 1 and a path that is not an
// absolute UTF-8 path read as their defaults.
void readMyPrefs(BinaryStream &stream);

// a when cond holds, else b.
template<typename T>
T iif(bool cond, T a, T b)
{
    return cond ? a : b;
}

// Every global back to its empty starting value (tests start from a clean state).
void resetToDefaults();

} // namespace AppGlobals
} // namespace glyphnote
