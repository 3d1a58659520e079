// Checks on the raw bytes of picture files, made before a library decodes them.
// Some decoders fill in what a truncated file lacks (JPEG, BMP, GIF through Qt),
// and PICT and TGA have no reliable signature; these checks tell a complete file
// of the claimed kind from a cut or foreign one. Pure functions on bytes.
#pragma once

#include <optional>

#include <QByteArray>
#include <QSize>

namespace glyphnote::imageio {

// A JPEG whose marker chain runs from its start marker to its end marker.
bool jpegIsComplete(const QByteArray &data);

// A GIF whose first image arrives whole (its data blocks end with the terminator).
bool gifIsComplete(const QByteArray &data);

// A BMP that holds all the pixel rows its header declares; headers this check
// does not know are left to the decoder.
bool bmpIsComplete(const QByteArray &data);

// A PDF header ("%PDF-") within the first 1024 bytes, where readers look for it.
bool looksLikePdf(const QByteArray &data);

// A PDF that ends with its end-of-file marker ("%%EOF" in its last 1024 bytes).
// Poppler rebuilds a cut file and draws what is left of its pages.
bool pdfIsComplete(const QByteArray &data);

// The size that a TGA header declares, when the first 18 bytes form a valid
// header and, for an uncompressed image, the file holds every pixel.
std::optional<QSize> tgaPictureSize(const QByteArray &data);

// The size of a PICT's frame, when a version 1 or 2 PICT header stands at the
// start of the file or after the 512-byte file header.
std::optional<QSize> pictPictureSize(const QByteArray &data);

} // namespace glyphnote::imageio
