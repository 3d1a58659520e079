// PICT and TGA through GraphicsMagick. Neither format has a dependable
// signature, so each is tried only when its header makes sense, with the format
// forced: GraphicsMagick never guesses a format here, and never sees a PDF.
#include "framework/imageio/Decoders.h"

#include <mutex>
#include <optional>
#include <string>

#include <Magick++.h>
#include <QImage>
#include <QSize>

#include "framework/imageio/ContentChecks.h"
#include "framework/imageio/PictureFile.h"

namespace glyphnote {

void initializeGraphicsMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        // No signal handlers: the program and its test tools keep their own.
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
        // The same bound as every other road; pixels are held in memory only,
        // never in a disk cache, and decoding stays on this thread.
        const MagickLib::magick_int64_t pixels = kMaxPictureBytes / 4;
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, pixels);
        MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, pixels * 16);
        MagickLib::SetMagickResourceLimit(MagickLib::MapResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    });
}

namespace imageio {

namespace {

PicturePtr decodeAs(const QByteArray &data, const std::string &format, QSize declared)
{
    if (!fitsPictureLimit(declared.width(), declared.height()))
        return nullptr;
    try {
        const Magick::Blob blob(data.constData(), size_t(data.size()));
        Magick::Image header;
        header.magick(format);
        header.ping(blob);
        if (!fitsPictureLimit(header.columns(), header.rows()))
            return nullptr;

        Magick::Image image;
        image.magick(format);
        image.read(blob);
        const int width = int(image.columns());
        const int height = int(image.rows());
        if (!fitsPictureLimit(width, height))
            return nullptr;
        QImage pixels(width, height, QImage::Format_RGBA8888);
        if (pixels.isNull())
            return nullptr;
        // RGBA8888 rows are width * 4 bytes with no padding, as write() fills them.
        image.write(0, 0, unsigned(width), unsigned(height), "RGBA", Magick::CharPixel, pixels.bits());
        // PICT pixel maps carry no usable alpha (the reader leaves that channel
        // undefined); a TGA's alpha counts only when the image says it has one.
        if (format != "TGA" || !image.matte()) {
            uchar *bytes = pixels.bits();
            for (qsizetype i = 3; i < pixels.sizeInBytes(); i += 4)
                bytes[i] = 0xFF;
        }
        return pictureFromImage(pixels, 32);
    } catch (const Magick::Exception &) {
        // Errors and warnings alike: a warning means the picture came out partial.
        return nullptr;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

PicturePtr decodeWithMagick(const QByteArray &data)
{
    initializeGraphicsMagick();
    if (const std::optional<QSize> size = pictPictureSize(data)) {
        if (PicturePtr p = decodeAs(data, "PICT", *size))
            return p;
    }
    if (const std::optional<QSize> size = tgaPictureSize(data))
        return decodeAs(data, "TGA", *size);
    return nullptr;
}

} // namespace imageio
} // namespace glyphnote
