/*
 * Walks each format's structure by byte offset to judge completeness or a plausible header: JPEG
 * marker segments, GIF blocks, BMP and TGA headers against the bytes that follow, PICT frame
 * fields, and PDF markers near either end. Reads go through Bytes, which yields 0 past the end, so
 * each walk compares offsets with the size and treats running out of bytes as incomplete. The
 * functions share no state.
 */
#include "framework/imageio/ContentChecks.h"

#include <cstdint>

namespace glyphnote::imageio {

namespace {

// Byte reader that never reads past the end: out-of-range bytes read as 0 and
// callers check the length they need first.
class Bytes
{
public:
    explicit Bytes(const QByteArray &data)
        : m_data(reinterpret_cast<const std::uint8_t *>(data.constData()))
        , m_size(data.size())
    {
    }
    qint64 size() const { return m_size; }
    std::uint32_t at(qint64 i) const { return i >= 0 && i < m_size ? m_data[i] : 0; }
    std::uint32_t be16(qint64 i) const { return (at(i) << 8) | at(i + 1); }
    std::uint32_t le16(qint64 i) const { return at(i) | (at(i + 1) << 8); }
    // le32 builds on le16: bytes 01 02 03 04 read as 0x04030201.
    std::uint32_t le32(qint64 i) const { return le16(i) | (le16(i + 2) << 16); }
    std::int32_t le32Signed(qint64 i) const { return std::int32_t(le32(i)); }
    std::int16_t be16Signed(qint64 i) const { return std::int16_t(be16(i)); }

private:
    const std::uint8_t *m_data;
    qint64 m_size;
};

bool isStandaloneJpegMarker(std::uint32_t m)
{
    // Markers that carry no length field; the next marker follows directly.
    return m == 0x01 || (m >= 0xD0 && m <= 0xD7);
}

// Skips GIF data sub-blocks from i; false when the chain runs past the end.
bool skipGifSubBlocks(const Bytes &b, qint64 &i)
{
    // Each sub-block is a length byte followed by that many bytes; a zero length ends the chain
    // and leaves i just past it. Example: 03 a b c 00 moves i by 5.
    for (;;) {
        if (i >= b.size())
            return false;
        const qint64 length = b.at(i++);
        if (length == 0)
            return true;
        i += length;
        if (i > b.size())
            return false;
    }
}

} // namespace

bool jpegIsComplete(const QByteArray &data)
{
    const Bytes b(data);
    if (b.size() < 4 || b.at(0) != 0xFF || b.at(1) != 0xD8)
        return false;
    qint64 i = 2;
    for (;;) {
        // Decoders skip stray bytes before a marker; so do we.
        while (i < b.size() && b.at(i) != 0xFF)
            ++i;
        while (i < b.size() && b.at(i) == 0xFF)
            ++i;
        if (i >= b.size())
            return false;
        const std::uint32_t marker = b.at(i++);
        if (marker == 0xD9)
            return true;
        if (isStandaloneJpegMarker(marker))
            continue;
        if (i + 2 > b.size())
            return false;
        // The length counts its own two bytes, and i points at the length field, so adding it
        // lands just past the segment.
        const qint64 length = b.be16(i);
        if (length < 2)
            return false;
        i += length;
        if (i > b.size())
            return false;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data: it ends at the first 0xFF that is not a stuffed
        // zero, a restart marker or a fill byte.
        for (;;) {
            if (i + 1 >= b.size())
                return false;
            const std::uint32_t next = b.at(i + 1);
            // FF 00 is a stuffed data byte, FF FF is fill and FF D0 to D7 is a restart, so the
            // scan goes on; any other pair stops with i on the FF, for the outer loop to read as a
            // marker.
            if (b.at(i) == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++i;
        }
    }
}

bool gifIsComplete(const QByteArray &data)
{
    const Bytes b(data);
    if (b.size() < 13 || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return false;
    qint64 i = 13;
    const std::uint32_t screenFlags = b.at(10);
    // A global colour table of 2^(n+1) three-byte entries follows; n = 7 gives 768 bytes.
    if (screenFlags & 0x80)
        i += 3 * (qint64(1) << ((screenFlags & 7) + 1));
    for (;;) {
        if (i >= b.size())
            return false;
        const std::uint32_t block = b.at(i++);
        if (block == 0x21) { // extension: label, then sub-blocks
            ++i;
            if (!skipGifSubBlocks(b, i))
                return false;
        } else if (block == 0x2C) { // image: descriptor, colour table, code size, data
            if (i + 9 > b.size())
                return false;
            const std::uint32_t imageFlags = b.at(i + 8);
            i += 9;
            if (imageFlags & 0x80)
                i += 3 * (qint64(1) << ((imageFlags & 7) + 1));
            ++i; // LZW minimum code size
            // Only the first image is checked; it is complete once its data sub-blocks end.
            return skipGifSubBlocks(b, i);
        } else {
            return false; // the trailer before any image, or no GIF block at all
        }
    }
}

bool bmpIsComplete(const QByteArray &data)
{
    const Bytes b(data);
    if (b.size() < 26 || b.at(0) != 'B' || b.at(1) != 'M')
        return false;
    const qint64 pixelOffset = b.le32(10);
    const qint64 headerSize = b.le32(14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    std::uint32_t compression = 0;
    // A 12-byte header stores 16-bit sizes; one of 40 bytes or more stores signed 32-bit sizes and
    // a compression code, which needs bytes up to offset 33.
    if (headerSize == 12) {
        width = b.le16(18);
        height = b.le16(20);
        bitsPerPixel = b.le16(24);
    } else if (headerSize >= 40 && b.size() >= 34) {
        width = b.le32Signed(18);
        height = b.le32Signed(22);
        bitsPerPixel = b.le16(28);
        compression = b.le32(30);
    } else {
        return true;
    }
    if (height < 0)
        height = -height; // rows stored top down
    // Codes 0, 3 and 6 give rows of fixed size; any other code is judged by the declared file size
    // alone, and a declared size of 0 passes.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed) {
        // Run-length data has no fixed size; the file size field is the only measure.
        const qint64 declaredFileSize = b.le32(2);
        return declaredFileSize == 0 || b.size() >= declaredFileSize;
    }
    if (width <= 0 || bitsPerPixel <= 0)
        return true; // malformed beyond truncation: the decoder rejects it
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 72 bits, and (72 + 31) /
    // 32 * 4 = 12 bytes.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // Divided, not multiplied: a declared size can make rowBytes * height
    // overflow even 64 bits.
    const qint64 pixelBytes = b.size() - pixelOffset;
    // With floor division this matches rowBytes * height <= pixelBytes: 12-byte rows, height 2 and
    // 23 pixel bytes give 11 < 12, so the check fails.
    return pixelBytes >= 0 && (height == 0 || rowBytes <= pixelBytes / height);
}

bool looksLikePdf(const QByteArray &data)
{
    return data.left(1024).contains("%PDF-");
}

bool pdfIsComplete(const QByteArray &data)
{
    return data.right(1024).contains("%%EOF");
}

std::optional<QSize> tgaPictureSize(const QByteArray &data)
{
    const Bytes b(data);
    if (b.size() < 18)
        return std::nullopt;
    const std::uint32_t idLength = b.at(0);
    const std::uint32_t colorMapType = b.at(1);
    const std::uint32_t imageType = b.at(2);
    const qint64 colorMapLength = b.le16(5);
    const std::uint32_t colorMapEntryBits = b.at(7);
    const qint64 width = b.le16(12);
    const qint64 height = b.le16(14);
    const std::uint32_t bitsPerPixel = b.at(16);
    const std::uint32_t descriptor = b.at(17);

    const bool mapped = imageType == 1 || imageType == 9;
    const bool knownType = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    // Types 1 and 9 need a colour map (byte 1 equal to 1), and every type rejects a map type above
    // 1.
    if (!knownType || colorMapType > 1 || (mapped && colorMapType != 1))
        return std::nullopt;
    if (bitsPerPixel != 8 && bitsPerPixel != 15 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return std::nullopt;
    if (colorMapType == 1 && colorMapEntryBits != 15 && colorMapEntryBits != 16 && colorMapEntryBits != 24
        && colorMapEntryBits != 32)
        return std::nullopt;
    if ((descriptor & 0xC0) != 0 || width == 0 || height == 0)
        return std::nullopt;

    const qint64 colorMapBytes = colorMapType == 1 ? colorMapLength * ((colorMapEntryBits + 7) / 8) : 0;
    const qint64 pixelStart = 18 + idLength + colorMapBytes;
    const bool compressed = imageType >= 9;
    // Compressed data has no fixed size, so one byte past the header is enough; uncompressed data
    // needs every pixel, so 2 by 3 at 24 bits needs 18 bytes, ending at byte 36 with no ID field
    // or map.
    const qint64 pixelBytes = compressed ? 1 : width * height * ((bitsPerPixel + 7) / 8);
    if (b.size() < pixelStart + pixelBytes)
        return std::nullopt;
    return QSize(int(width), int(height));
}

std::optional<QSize> pictPictureSize(const QByteArray &data)
{
    const Bytes b(data);
    // The offset after a 512-byte file header is tried first, then the start of the file; a
    // matching version with an empty frame ends the search at once.
    for (const qint64 start : {qint64(512), qint64(0)}) {
        // picture size (2 bytes), frame top, left, bottom, right, then the version opcode
        const qint64 frame = start + 2;
        const qint64 version = start + 10;
        if (b.size() < version + 4)
            continue;
        const bool version1 = b.at(version) == 0x11 && b.at(version + 1) == 0x01;
        const bool version2 = b.be16(version) == 0x0011 && b.be16(version + 2) == 0x02FF;
        if (!version1 && !version2)
            continue;
        // Frame fields are signed: top 0, left 0, bottom 100, right 200 give 200 by 100.
        const qint64 width = qint64(b.be16Signed(frame + 6)) - b.be16Signed(frame + 2);
        const qint64 height = qint64(b.be16Signed(frame + 4)) - b.be16Signed(frame);
        if (width <= 0 || height <= 0)
            return std::nullopt;
        return QSize(int(width), int(height));
    }
    return std::nullopt;
}

} // namespace glyphnote::imageio
