/*
 * Paints one letter in black 110-pixel Liberation Sans, centred on a white 120 by 140 RGB32 image.
 */
#include "support/LetterImage.h"

#include <QFont>
#include <QPainter>

namespace glyphnote::test {

QImage letterImage(const QString &letter)
{
    QImage image(120, 140, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so the white fill must come first.
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(110);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

} // namespace glyphnote::test
