#include "framework/imageio/PictureFile.h"

#include <fstream>
#include <system_error>

#include "framework/imageio/ContentChecks.h"
#include "framework/imageio/Decoders.h"

namespace glyphnote {

bool imageio::fitsPictureLimit(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureBytes && height <= kMaxPictureBytes
        && width * height * 4 <= kMaxPictureBytes;
}

PicturePtr openPictureFile(const std::filesystem::path &path)
{
    // Only regular files: a folder has no picture, and reading a pipe or a
    // device named like a picture could wait forever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > std::uintmax_t(kMaxPictureFileBytes))
        return nullptr;

    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    file.read(data.data(), std::streamsize(size));
    if (file.gcount() != std::streamsize(size))
        return nullptr; // the file shrank while it was read
    return pictureFromFileData(data);
}

PicturePtr pictureFromFileData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kMaxPictureFileBytes)
        return nullptr;
    if (PicturePtr p = imageio::decodeWithQt(data))
        return p;
    if (imageio::looksLikePdf(data) && imageio::pdfIsComplete(data)) {
        if (PicturePtr p = imageio::decodeFirstPdfPage(data))
            return p;
    }
    return imageio::decodeWithMagick(data);
}

} // namespace glyphnote
