/*
 * Guesses a letter by matching. Source fits the given picture into 50 by 50 and trims it.
 * Recognize draws each letter in each font on a 3w by 3h canvas, trims the drawing the same way,
 * stretches it to exactly w by h and scores it against the source. The best letter of each font
 * goes to decide.
 */
#include "engine/pictures/OCR.h"

#include <array>

#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/core/RuntimeException.h"
#include "plugins/effects/EnsurePictureBits.h"

namespace glyphnote {

namespace {

constexpr std::int32_t kFitSide = 50;

} // namespace

const QString OCR::kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString OCR::kArial = QStringLiteral("Arial");
const QString OCR::kTimes = QStringLiteral("Times");

void OCR::Source(const PicturePtr &p)
{
    // Fitting first bounds every comparison to at most 52 by 52 positions,
    // whatever the size of the opened picture.
    const PicturePtr fitted = PictureRoutines::Scale(p, kFitSide, kFitSide, true);
    mSource = PictureRoutines::TrimPicture(fitted);
}

OCR::FontBest OCR::decide(const FontBest &arial, const FontBest &times)
{
    return times.score < arial.score ? arial : times;
}

QString OCR::Recognize()
{
    const PicturePtr source = Source();
    if (!source)
        return QString();
    const std::int32_t w = source->Width();
    const std::int32_t h = source->Height();

    // Three times the source's size leaves room for text drawn at 2h points without clipping.
    PicturePtr canvas = requireObject(NewPicture(3 * w, 3 * h, 32), "OCR.Recognize: canvas cannot be made");
    Graphics &g = canvas->graphics();
    g.ForeColor = 0;
    const std::array<QString, 2> fonts{kArial, kTimes};
    std::array<FontBest, 2> best;

    for (const QChar letterChar : kLetters) {
        const QString letter(letterChar);
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            // Clearing before each drawing keeps the previous letter off the canvas.
            g.ClearRect(0, 0, canvas->Width(), canvas->Height());
            g.TextFont = fonts[f];
            g.TextSize = float(2 * h);
            // Centred across the canvas, baseline one line height below its top.
            const std::int32_t x = toInt32((canvas->Width() - g.StringWidth(letter)) / 2.0);
            const std::int32_t y = g.StringHeight(letter, canvas->Width());
            g.DrawString(letter, x, y);
            const PicturePtr trimmed = PictureRoutines::TrimPicture(EnsurePictureBits(canvas, 32));
            // Stretching to exactly the source's size makes comparePics cover every source
            // position with no unequal overhang.
            const PicturePtr fitted = PictureRoutines::Scale(trimmed, w, h, false);
            const double score = PictureRoutines::comparePics(source, fitted);
            // Strictly greater: on a tie the letter earlier in kLetters stays.
            if (score > best[f].score) {
                best[f].score = score;
                best[f].letter = letter;
            }
        }
    }

    const FontBest winner = decide(best[0], best[1]);
    match = winner.score;
    matchchar = winner.letter;
    return matchchar;
}

} // namespace glyphnote
