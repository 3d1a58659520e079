// Activation of a folder of fonts for this process only, and its undoing. Each
// font file becomes a Qt application font; the handle names the set of fonts
// that one activation added. Files that are no fonts, or fonts that FreeType
// cannot read, are skipped. Runs on the UI thread, needs a QGuiApplication.
#pragma once

#include <cstdint>
#include <memory>

#include <QByteArrayView>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// Option bits of the activation calls.
constexpr std::int32_t kActivateSubfolders = 64; // also the folders inside, at any depth
constexpr std::int32_t kActivateNoNotify = 128;  // accepted; our activations never notify

// Activates the fonts in folder (or folder itself when it is one font file).
// onlyLocal is accepted for its name's sake: activations are always local to
// this process. fontHandle receives the handle of the new set (a number from 1
// up, never reused). Returns 0 on success, also when the folder holds no font,
// and -1 when folder is nil, missing or unreadable (fontHandle then unchanged).
std::int32_t ATSFontActivateFileMBS(const FolderItemPtr &folder, bool onlyLocal, std::int32_t options,
                                    std::int32_t &fontHandle);

// Removes the fonts of the set that fontHandle names. Returns 0, or -1 when no
// active set has that handle.
std::int32_t ATSFontDeactivateMBS(std::int32_t fontHandle, std::int32_t options);

namespace FontActivation {

// True when the first bytes of a file look like a font format FreeType reads
// (TrueType, OpenType, collections, WOFF, Type 1, BDF, PCF). Anything else is
// never handed to the font loader.
bool looksLikeFontFile(QByteArrayView head);

// The number of fonts (Qt application fonts) in the set that handle names; 0
// for an unknown handle.
int fontCount(std::int32_t fontHandle);

// True while the set that handle names is activated (also when it holds no font).
bool isActive(std::int32_t fontHandle);

} // namespace FontActivation

} // namespace glyphnote
