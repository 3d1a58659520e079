// Opening a picture file: the one way the program turns a file into a picture.
// Files are recognised by their content, never by their extension: Qt's readers
// (BMP, GIF, JPEG, PNG, TIFF), then GraphicsMagick (PICT, TGA), then poppler
// (the first page of a PDF). Every road is bounded by kMaxPictureBytes, so a
// huge, truncated, corrupt or empty file gives no picture instead of a crash.
#pragma once

#include <filesystem>

#include <QByteArray>

#include "framework/core/Picture.h"

namespace glyphnote {

// The largest file that is read at all; a bigger file is no picture.
constexpr qint64 kMaxPictureFileBytes = kMaxPictureBytes;

// Pixel density at which the first page of a PDF is drawn: one point is one
// pixel, as for every other picture of the program.
constexpr double kPdfDotsPerInch = 72.0;

// The file's picture as a 32-bit picture, or nullptr when the file is missing,
// is no regular file, is too large, or holds nothing that decodes completely.
PicturePtr openPictureFile(const std::filesystem::path &path);

// The same for the bytes of a file already in memory.
PicturePtr pictureFromFileData(const QByteArray &data);

// Prepares GraphicsMagick for this process, once (opening a file does it on first
// use). Code that calls Magick++ itself calls this first.
void initializeGraphicsMagick();

} // namespace glyphnote
