// Trimming to ink and the ink test. Ink is a pixel whose colour is exactly 0;
// both scan rows outer and columns inner straight over the scanlines.
#include "engine/pictures/PictureRoutines.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include <QImage>

#include "framework/core/RuntimeException.h"
#include "plugins/effects/PixelRows.h"

namespace glyphnote::PictureRoutines {

namespace {

// Ink test per storage format; the alpha byte of word formats is ignored.
struct WordInk
{
    using Word = std::uint32_t;
    static bool ink(Word w) { return (w & 0xFFFFFF) == 0; }
};
struct Rgb16Ink
{
    using Word = std::uint16_t;
    static bool ink(Word w) { return w == 0; } // widens to 0 only when 0
};

template<typename Ink>
const typename Ink::Word *rowOf(const QImage &image, int y)
{
    return reinterpret_cast<const typename Ink::Word *>(image.constScanLine(y));
}

template<typename Ink>
bool rowHasInk(const typename Ink::Word *row, int width)
{
    for (int x = 0; x < width; ++x)
        if (Ink::ink(row[x]))
            return true;
    return false;
}

// More than 10 ink pixels anywhere in the row; stops counting at the 11th.
template<typename Ink>
bool rowHasElevenInk(const typename Ink::Word *row, int width)
{
    int count = 0;
    for (int x = 0; x < width; ++x) {
        if (Ink::ink(row[x]) && ++count > 10)
            return true;
    }
    return false;
}

struct InkBox
{
    bool found = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The smallest rectangle holding every ink pixel. The top and bottom ink rows
// are found first; rows between them only need to look left of the box found
// so far and right of it, which on a glyph is a small part of each row.
template<typename Ink>
InkBox findInkBox(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    InkBox box;
    int top = 0;
    while (top < height && !rowHasInk<Ink>(rowOf<Ink>(image, top), width))
        ++top;
    if (top == height)
        return box;
    int bottom = height - 1;
    while (bottom > top && !rowHasInk<Ink>(rowOf<Ink>(image, bottom), width))
        --bottom;
    int minX = width;
    int maxX = -1;
    for (int y = top; y <= bottom; ++y) {
        const typename Ink::Word *row = rowOf<Ink>(image, y);
        for (int x = 0; x < minX; ++x) {
            if (Ink::ink(row[x])) {
                minX = x;
                break;
            }
        }
        for (int x = width - 1; x > maxX; --x) {
            if (Ink::ink(row[x])) {
                maxX = x;
                break;
            }
        }
    }
    box.found = true;
    box.minX = minX;
    box.maxX = maxX;
    box.minY = top;
    box.maxY = bottom;
    return box;
}

// Copies the part of source that lies inside rect into target (RGB16, white,
// rect's size) at (0, 0); what lies beyond source stays white.
void copyInto16(QImage &target, const QImage &source, const QRect &rect)
{
    const int rows = std::min(rect.height(), source.height() - rect.y());
    const int cols = std::min(rect.width(), source.width() - rect.x());
    for (int r = 0; r < rows; ++r) {
        auto *dst = reinterpret_cast<std::uint16_t *>(target.scanLine(r));
        const int sy = rect.y() + r;
        if (source.format() == QImage::Format_RGB16) {
            const auto *src = reinterpret_cast<const std::uint16_t *>(source.constScanLine(sy)) + rect.x();
            std::copy(src, src + cols, dst);
        } else {
            const auto *src = reinterpret_cast<const std::uint32_t *>(source.constScanLine(sy)) + rect.x();
            for (int c = 0; c < cols; ++c)
                dst[c] = pixelrows::narrow16(src[c]);
        }
    }
}

// TrimPicture's work; a picture without any ink gives nil unless blankToo.
PicturePtr trimmed(const PicturePtr &p, bool blankToo)
{
    try {
        if (!p)
            return nullptr;
        // Only RGB32 and RGB16 are scanned directly; anything else is read as RGB32.
        QImage source = p->image();
        if (source.format() != QImage::Format_RGB16 && !pixelrows::isWordFormat(source.format()))
            source = source.convertToFormat(QImage::Format_RGB32);
        const InkBox box = source.format() == QImage::Format_RGB16 ? findInkBox<Rgb16Ink>(source)
                                                                    : findInkBox<WordInk>(source);
        if (!box.found && !blankToo)
            return nullptr;
        // Ink spanning a single column or row counts as no ink: the picture
        // less its last column and row.
        QRect rect(0, 0, source.width() - 1, source.height() - 1);
        if (box.found && box.maxX > box.minX && box.maxY > box.minY)
            rect = QRect(box.minX, box.minY, box.maxX - box.minX + 3, box.maxY - box.minY + 3);
        PicturePtr result = NewPicture(rect.width(), rect.height(), 16);
        if (!result)
            return nullptr;
        copyInto16(result->image(), source, rect);
        return result;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

PicturePtr TrimPicture(const PicturePtr &p)
{
    return trimmed(p, true);
}

PicturePtr TrimToInk(const PicturePtr &p)
{
    return trimmed(p, false);
}

bool hasPixels(const PicturePtr &p)
{
    requireObject(p, "hasPixels: no picture");
    const QImage &image = p->image();
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        bool qualifies = false;
        if (image.format() == QImage::Format_RGB16) {
            qualifies = rowHasElevenInk<Rgb16Ink>(rowOf<Rgb16Ink>(image, y), width);
        } else if (pixelrows::isWordFormat(image.format())) {
            qualifies = rowHasElevenInk<WordInk>(rowOf<WordInk>(image, y), width);
        } else {
            int count = 0;
            for (int x = 0; x < width && count <= 10; ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
            qualifies = count > 10;
        }
        if (qualifies)
            return true;
    }
    return false;
}

} // namespace glyphnote::PictureRoutines
