// A picture with its drawing surface and pixel access, on a QImage.
// Depth 32 is stored as RGB32 and depth 16 as RGB16; any other depth (8, 2, ...)
// is stored as RGB32 and only reports the depth it was made with. Pictures are
// 72 dpi, so a text size in points equals pixels. Shared through PicturePtr;
// nullptr stands for "no picture".
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>

namespace glyphnote {

class Graphics;
class RGBSurface;

// A 24-bit colour: red in bits 16-23, green in 8-15, blue in 0-7. Ink is exactly 0.
using Color = std::uint32_t;

constexpr Color RGB(int red, int green, int blue)
{
    return (Color(red & 0xFF) << 16) | (Color(green & 0xFF) << 8) | Color(blue & 0xFF);
}
constexpr int redOf(Color c) { return int((c >> 16) & 0xFF); }
constexpr int greenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return int(c & 0xFF); }

class Picture
{
public:
    Picture(QImage image, int depth);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int Depth() const { return m_depth; }

    // Drawing and pixel access; both always exist for a picture.
    Graphics &graphics();
    RGBSurface &surface();

    // When 1, white pixels are left out when this picture is drawn.
    int Transparent = 0;

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    int m_depth;
    std::unique_ptr<Graphics> m_graphics;
    std::unique_ptr<RGBSurface> m_surface;
};

using PicturePtr = std::shared_ptr<Picture>;

// Largest pixel buffer a picture may hold; larger requests give no picture.
constexpr qsizetype kMaxPictureBytes = qsizetype(256) * 1024 * 1024;

// A new picture, white in every pixel; nullptr when it cannot be made
// (a side of 0 or less, or more memory than kMaxPictureBytes).
PicturePtr NewPicture(int width, int height, int depth);

// Wraps a copy of image converted to the storage format of depth; nullptr for a
// null image or one over the size limit.
PicturePtr pictureFromImage(const QImage &image, int depth = 32);

// The QImage format that stores pictures of the given depth.
QImage::Format formatForDepth(int depth);

} // namespace glyphnote
