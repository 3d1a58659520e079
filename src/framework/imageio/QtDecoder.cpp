// BMP, GIF, JPEG, PNG and TIFF through Qt's image readers.
#include "framework/imageio/Decoders.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "framework/imageio/ContentChecks.h"

namespace glyphnote::imageio {

namespace {

// The formats taken from Qt. Its other readers (TGA, ICO, WBMP...) are left out:
// some accept almost any bytes, and TGA goes through GraphicsMagick.
bool isQtFormat(const QByteArray &format)
{
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "png" || format == "tiff";
}

// Qt's JPEG, BMP and GIF readers fill in the rest of a cut file; such a file is
// no picture here, as a cut PNG or TIFF is not.
bool isComplete(const QByteArray &format, const QByteArray &data)
{
    if (format == "jpeg")
        return jpegIsComplete(data);
    if (format == "bmp")
        return bmpIsComplete(data);
    if (format == "gif")
        return gifIsComplete(data);
    return true;
}

} // namespace

PicturePtr decodeWithQt(const QByteArray &data)
{
    QByteArray bytes = data; // QBuffer wants a non-const array; this copy shares the data
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!isQtFormat(format) || !isComplete(format, data))
        return nullptr;

    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && !fitsPictureLimit(size.width(), size.height()))
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || !fitsPictureLimit(image.width(), image.height()))
        return nullptr;
    return pictureFromImage(image, 32);
}

} // namespace glyphnote::imageio
