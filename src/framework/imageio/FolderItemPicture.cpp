// FolderItem's picture opening lives with the picture-file reader.
#include "framework/core/FolderItem.h"

#include "framework/imageio/PictureFile.h"

namespace glyphnote {

PicturePtr FolderItem::OpenAsPicture() const
{
    return openPictureFile(path());
}

} // namespace glyphnote
