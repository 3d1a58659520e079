/*
 * Reads, writes and remaps the pixels of a QImage that this class borrows and does not own. The
 * 32-bit formats take a fast path over raw scanlines; other formats go through QImage::pixel and
 * setPixel, which convert each pixel.
 */
#include "framework/core/RGBSurface.h"

#include <QImage>

#include "framework/core/RuntimeException.h"

namespace glyphnote {

RGBSurface::RGBSurface(QImage *image)
    : m_image(image)
{
}

Color RGBSurface::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        throw OutOfBoundsException("RGBSurface.Pixel");
    // The top (alpha) byte is masked off, so the result is always 0xRRGGBB.
    if (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_ARGB32)
        return reinterpret_cast<const QRgb *>(m_image->constScanLine(y))[x] & 0xFFFFFF;
    return m_image->pixel(x, y) & 0xFFFFFF;
}

void RGBSurface::SetPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        throw OutOfBoundsException("RGBSurface.Pixel");
    // Alpha is forced to opaque, and any bits of c above the low 24 are dropped.
    m_image->setPixel(x, y, 0xFF000000u | (c & 0xFFFFFF));
}

void RGBSurface::Transform(const std::array<std::uint8_t, 256> &map)
{
    Transform(map, map, map);
}

void RGBSurface::Transform(const std::array<std::uint8_t, 256> &redMap,
                           const std::array<std::uint8_t, 256> &greenMap,
                           const std::array<std::uint8_t, 256> &blueMap)
{
    // Each channel indexes its own table, and qRgb makes the result opaque. For example, an
    // inverting map with map[v] = 255 - v turns 0x102030 into 0xEFDFCF.
    const auto mapped = [&](QRgb c) {
        return qRgb(redMap[qRed(c)], greenMap[qGreen(c)], blueMap[qBlue(c)]);
    };
    if (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_ARGB32) {
        for (int y = 0; y < m_image->height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_image->scanLine(y));
            for (int x = 0; x < m_image->width(); ++x)
                line[x] = mapped(line[x]);
        }
        return;
    }
    for (int y = 0; y < m_image->height(); ++y) {
        for (int x = 0; x < m_image->width(); ++x)
            m_image->setPixel(x, y, mapped(m_image->pixel(x, y)));
    }
}

} // namespace glyphnote
