#include "framework/services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "framework/imageio/PictureFile.h"

namespace glyphnote {

namespace {

// Null when there is no clipboard or it holds no mime data; every reader below starts from this.
const QMimeData *clipboardData()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// Four bytes per pixel, as in a 32-bit picture. The width is widened to qint64 first, so 100000 by
// 100000 gives 40e9 bytes instead of overflowing an int.
bool fitsLimit(const QImage &image)
{
    return !image.isNull() && qint64(image.width()) * image.height() * 4 <= kMaxPictureBytes;
}

// The first image/* entry: other programs often offer a picture only as file bytes.
QByteArray pictureFileBytes(const QMimeData *data)
{
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("image/")))
            return data->data(format);
    }
    return {};
}

} // namespace

PicturePtr Clipboard::pictureFrom(const QMimeData *data)
{
    if (!data)
        return nullptr;
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        return fitsLimit(image) ? pictureFromImage(image, 32) : nullptr;
    }
    const QByteArray bytes = pictureFileBytes(data);
    return bytes.isEmpty() ? nullptr : pictureFromFileData(bytes);
}

bool Clipboard::PictureAvailable() const
{
    const QMimeData *data = clipboardData();
    if (!data)
        return false;
    // A QImage's size is checked without converting it, but file bytes are decoded in full, so
    // asking costs as much as Picture().
    if (data->hasImage())
        return fitsLimit(qvariant_cast<QImage>(data->imageData()));
    return pictureFrom(data) != nullptr;
}

PicturePtr Clipboard::Picture() const
{
    return pictureFrom(clipboardData());
}

bool Clipboard::TextAvailable() const
{
    const QMimeData *data = clipboardData();
    return data && data->hasText();
}

QString Clipboard::Text() const
{
    const QMimeData *data = clipboardData();
    return data ? data->text() : QString();
}

void Clipboard::SetPicture(const PicturePtr &p)
{
    // A null picture puts an empty QImage on the clipboard.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(p ? p->image() : QImage());
}

void Clipboard::SetText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace glyphnote
