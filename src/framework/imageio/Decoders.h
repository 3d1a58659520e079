// The three decoders behind openPictureFile, one per library. Each takes the
// whole file's bytes and returns a 32-bit picture, or nullptr when the bytes are
// not its kind of picture, are incomplete, or would exceed the size limit.
// Internal to the picture-file reader.
#pragma once

#include <QByteArray>

#include "framework/core/Picture.h"

namespace glyphnote::imageio {

// BMP, GIF, JPEG, PNG and TIFF through QImageReader, recognised by content.
PicturePtr decodeWithQt(const QByteArray &data);

// PICT and TGA through GraphicsMagick, each tried only when its header allows it.
PicturePtr decodeWithMagick(const QByteArray &data);

// The first page of a PDF through poppler, on white, at kPdfDotsPerInch.
PicturePtr decodeFirstPdfPage(const QByteArray &data);

// True when a picture of width x height pixels at 32 bits fits kMaxPictureBytes.
bool fitsPictureLimit(qint64 width, qint64 height);

} // namespace glyphnote::imageio
