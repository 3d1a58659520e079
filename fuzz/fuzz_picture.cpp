// Picture intake over arbitrary bytes: the bytes are saved under one of the
// picture names the open dialog offers (.bmp .gif .jpg .png .tif .tga .pct
// .pdf, chosen by the input's length), opened with FolderItem::OpenAsPicture
// and prepared as an opened file is: depth 32, grey, threshold 128, the image
// clarifier, then the character guess. A picture must come out black and
// white, the clarifier's result must have ink-sized sides, and the guess must
// be a letter with a score from 0 to 1.
//
// Work per input is bounded: the clarifier's cost grows with the square of its
// passes over every pixel, so pictures over kClarifyPixels stop after the
// threshold. Decoding and the pixel passes before it are bounded by the
// picture size limit of the reader.
#include <QDir>

#include "FuzzSupport.h"
#include "app/settings/AppGlobals.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/OCR.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/FolderItem.h"

using namespace glyphnote;

namespace {

constexpr qint64 kClarifyPixels = 256 * 256;
const char *const kNames[] = {"in.bmp", "in.gif", "in.jpg", "in.png", "in.tif", "in.tga", "in.pct", "in.pdf"};

bool blackAndWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x] & 0xFFFFFF;
            if (c != 0 && c != 0xFFFFFF)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::scratchFolder() + QLatin1Char('/') + QString::fromLatin1(kNames[size % 8]);
    fuzz::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const PicturePtr pic = FolderItem::fromPath(path)->OpenAsPicture();
    QFile::remove(path);
    if (!pic)
        return 0;
    fuzz::check(pic->Width() > 0 && pic->Height() > 0, "an opened picture without pixels");

    const PicturePtr q = PictureRoutines::SetDepth(pic, 32);
    PictureRoutines::Grayscale(q);
    PictureRoutines::Threshold(q, 128);
    fuzz::check(q->Depth() == 32 && q->Width() == pic->Width() && q->Height() == pic->Height(),
                "preparation changed the picture's size or depth");
    fuzz::check(blackAndWhite(q->image()), "a prepared picture is not black and white");
    if (qint64(q->Width()) * q->Height() > kClarifyPixels)
        return 0;

    AppGlobals::gAutoReduce = (size / 8) % 2 == 1;
    ImageClarifier clarifier;
    const PicturePtr cleaned = clarifier.ClarifyImage(q);
    if (!cleaned)
        return 0;
    fuzz::check(cleaned->Width() > 0 && cleaned->Height() > 0, "a cleaned picture without pixels");

    OCR guess;
    guess.Source(cleaned);
    const QString letter = guess.Recognize();
    fuzz::check(guess.match >= 0.0 && guess.match <= 1.0, "a guess scored outside 0 to 1");
    fuzz::check(letter.isEmpty() || (letter.size() == 1 && OCR::kLetters.contains(letter)),
                "a guess that is not one of the letters", letter);
    return 0;
}
