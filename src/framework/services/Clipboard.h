// The system clipboard as the program reads it: a picture or a text. Each
// Clipboard object looks at what the clipboard holds now. A picture reads as a
// 32-bit picture; one too large for kMaxPictureBytes counts as no picture.
// Relies on a running QGuiApplication.
#pragma once

#include <QString>

#include "framework/core/Picture.h"

class QMimeData;

namespace glyphnote {

class Clipboard
{
public:
    bool PictureAvailable() const;
    // The clipboard's picture at 32 bits; nullptr when it holds none.
    PicturePtr Picture() const;
    bool TextAvailable() const;
    QString Text() const;

    // Puts a picture or a text on the clipboard, replacing what it held.
    void SetPicture(const PicturePtr &p);
    void SetText(const QString &text);

    // The picture that mime data carries: a QImage, or the bytes of a picture
    // file under an image/* type; nullptr when there is none within the limit.
    static PicturePtr pictureFrom(const QMimeData *data);
};

} // namespace glyphnote
