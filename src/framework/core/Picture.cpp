/*
 * Pictures are made from a size or from an existing QImage, with the size checked against the
 * memory limit before any allocation. Both paths end in the Picture constructor, which sets 72 dpi
 * on the image. Each picture creates its Graphics and RGBSurface on first use, and both point into
 * the picture's own QImage.
 */
#include "framework/core/Picture.h"

#include "framework/core/Graphics.h"
#include "framework/core/RGBSurface.h"

#include <QPainter>

namespace glyphnote {

namespace {

// 72 dots per inch, so that one point is one pixel.
constexpr int kDotsPerMeter72Dpi = 2835;

bool fitsSizeLimit(qint64 width, qint64 height, int bytesPerPixel)
{
    // The product is taken in qint64, so a request such as 40000 x 40000 x 4 = 6.4e9 bytes does
    // not overflow and is rejected against the 256 MiB limit.
    return width > 0 && height > 0 && width * height * bytesPerPixel <= kMaxPictureBytes;
}

} // namespace

QImage::Format formatForDepth(int depth)
{
    return depth == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
}

Picture::Picture(QImage image, int depth)
    : m_image(std::move(image))
    , m_depth(depth)
{
    m_image.setDotsPerMeterX(kDotsPerMeter72Dpi);
    m_image.setDotsPerMeterY(kDotsPerMeter72Dpi);
}

Picture::~Picture() = default;

Graphics &Picture::graphics()
{
    // Created once and kept, so drawing state such as ForeColor and TextSize carries over between
    // calls. It holds a pointer to m_image, which stays valid because a Picture cannot be copied
    // or assigned.
    if (!m_graphics)
        m_graphics = std::make_unique<Graphics>(&m_image);
    return *m_graphics;
}

RGBSurface &Picture::surface()
{
    if (!m_surface)
        m_surface = std::make_unique<RGBSurface>(&m_image);
    return *m_surface;
}

PicturePtr NewPicture(int width, int height, int depth)
{
    const QImage::Format format = formatForDepth(depth);
    const int bytesPerPixel = format == QImage::Format_RGB16 ? 2 : 4;
    if (!fitsSizeLimit(width, height, bytesPerPixel))
        return nullptr;
    QImage image(width, height, format);
    // QImage yields a null image when its buffer cannot be allocated.
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    return std::make_shared<Picture>(std::move(image), depth);
}

PicturePtr pictureFromImage(const QImage &image, int depth)
{
    if (image.isNull())
        return nullptr;
    const QImage::Format format = formatForDepth(depth);
    const int bytesPerPixel = format == QImage::Format_RGB16 ? 2 : 4;
    if (!fitsSizeLimit(image.width(), image.height(), bytesPerPixel))
        return nullptr;
    QImage converted;
    if (image.hasAlphaChannel()) {
        // Transparent areas read as white, as on paper.
        converted = QImage(image.size(), QImage::Format_RGB32);
        if (converted.isNull())
            return nullptr;
        converted.fill(Qt::white);
        QPainter painter(&converted);
        painter.drawImage(0, 0, image);
        painter.end();
        converted = converted.convertToFormat(format);
    } else {
        converted = image.convertToFormat(format);
    }
    if (converted.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(converted), depth);
}

} // namespace glyphnote
