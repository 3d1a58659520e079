// The first page of a PDF through poppler.
#include "framework/imageio/Decoders.h"

#include <cmath>
#include <memory>
#include <mutex>

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QVariant>
#include <poppler-qt6.h>

#include "framework/imageio/PictureFile.h"

namespace glyphnote::imageio {

namespace {

// Poppler reports every repairable fault of a damaged file on stderr; the
// caller only needs to know whether a picture came out.
void ignorePopplerMessage(const QString &, const QVariant &) { }

} // namespace

PicturePtr decodeFirstPdfPage(const QByteArray &data)
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction(ignorePopplerMessage, QVariant()); });

    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return nullptr;

    // The page's size decides the picture's before anything is drawn.
    const QSizeF points = page->pageSizeF();
    const double scale = kPdfDotsPerInch / 72.0;
    const double width = std::ceil(points.width() * scale);
    const double height = std::ceil(points.height() * scale);
    if (!(width >= 1 && height >= 1 && width <= 1e9 && height <= 1e9)
        || !fitsPictureLimit(qint64(width), qint64(height)))
        return nullptr;

    document->setPaperColor(Qt::white);
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const QImage image = page->renderToImage(kPdfDotsPerInch, kPdfDotsPerInch);
    if (image.isNull() || !fitsPictureLimit(image.width(), image.height()))
        return nullptr;
    return pictureFromImage(image, 32);
}

} // namespace glyphnote::imageio
