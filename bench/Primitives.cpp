// glyphnote-bench primitives: the median cost of the picture routines that an
// identification repeats per font, of the clean-up of a photo-like picture, and
// of one character guess.
#include "BenchModes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QString>

#include "app/settings/AppGlobals.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/OCR.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"

namespace glyphnote::bench {

namespace {

namespace PR = glyphnote::PictureRoutines;

// The family used for the timed renderings, the photo's glyph and the OCR letter.
const QString kFont = QStringLiteral("Liberation Sans");

// Median wall time of fn over runs calls, in microseconds.
double medianMicros(int runs, const std::function<void()> &fn)
{
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char *what, const QString &size, double micros, const QString &note = QString())
{
    // From 10000 µs upward the time is shown in milliseconds, so 12345 µs prints as 12.3 ms.
    if (micros >= 10000)
        std::printf("%-14s %-10s %10.1f ms  %s\n", what, qPrintable(size), micros / 1000.0, qPrintable(note));
    else
        std::printf("%-14s %-10s %10.1f us  %s\n", what, qPrintable(size), micros, qPrintable(note));
}

// A photo of a printed letter: a large dark glyph on a background lit unevenly
// from one corner, with grain, prepared as the intake prepares an opened picture.
PicturePtr photoLikeLetter(int width, int height)
{
    PicturePtr p = NewPicture(width, height, 32);
    Graphics &g = p->graphics();
    g.ForeColor = RGB(50, 45, 40);
    g.TextFont = kFont;
    g.TextSize = float(height * 0.8);
    g.DrawString(QStringLiteral("g"), width / 4, int(height * 0.6));
    QImage &image = p->image();
    // The seed is fixed, so every call produces the same picture and timings are comparable
    // between runs.
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top 8 bits mod 61, minus 30, give grain in the range -30 to 30.
            const int grain = int(seed >> 24) % 61 - 30;
            // Light rises from 0.72 at the top-left to 1.0 at the bottom-right. At the centre it
            // is 0.72 + 0.28 × 0.5 = 0.86, so the 235 background becomes 202 before grain is
            // added.
            const double light = 0.72 + 0.28 * (double(x) / width + double(y) / height) / 2;
            const Color c = row[x] & 0xFFFFFF;
            // Untouched white background is taken as 235. Any drawn pixel keeps its red channel as
            // its brightness.
            const int base = c == 0xFFFFFF ? 235 : redOf(c);
            const int v = std::clamp(int(base * light) + grain, 0, 255);
            // Opaque, with blue 10 below red and green, so Grayscale has a tinted input to
            // convert.
            row[x] = 0xFF000000u | RGB(v, v, std::max(0, v - 10));
        }
    }
    // Prepared up to the threshold only. The clarifier is what benchClarify times.
    PicturePtr prepared = PR::SetDepth(p, 32);
    PR::Grayscale(prepared);
    PR::Threshold(prepared, 128);
    return prepared;
}

void benchPerFontRoutines(int w, int h)
{
    const QString size = QStringLiteral("%1x%2").arg(w).arg(h);
    // The larger size gets fewer calls to keep its share of the bench short.
    const int runs = w > 100 ? 200 : 1000;
    PicturePtr current = PR::TrimPicture(PR::RenderText(w, h, QStringLiteral("Nimbus Roman"), QStringLiteral("g"), true, 127, 1.0f));
    current = PR::squish(current, w, h);
    PicturePtr rendering = PR::RenderText(w, h, kFont, QStringLiteral("g"), true, 127, 1.0f);
    PicturePtr trimmed = PR::TrimPicture(rendering);
    PicturePtr squished = PR::squish(trimmed, w, h);

    report("RenderText", size, medianMicros(runs, [&] { PR::RenderText(w, h, kFont, QStringLiteral("g"), true, 127, 1.0f); }),
           QStringLiteral("draws %1x%2, thresholded").arg(2 * w).arg(2 * h));
    report("TrimPicture", size, medianMicros(runs, [&] { PR::TrimPicture(rendering); }),
           QStringLiteral("of the %1x%2 rendering").arg(2 * w).arg(2 * h));
    report("squish", size, medianMicros(runs, [&] { PR::squish(trimmed, w, h); }),
           QStringLiteral("%1x%2 to %3").arg(trimmed->Width()).arg(trimmed->Height()).arg(size));
    report("comparePics", size, medianMicros(runs, [&] { PR::comparePics(current, squished); }));
    // Times the full chain with a fresh rendering on each call, as one family costs in a run.
    report("one font", size, medianMicros(runs, [&] {
               PicturePtr r = PR::RenderText(w, h, kFont, QStringLiteral("g"), true, 127, 1.0f);
               PR::comparePics(current, PR::squish(PR::TrimPicture(r), w, h));
           }),
           QStringLiteral("render, trim, squish, compare"));
}

void benchClarify(int width, int height, int runs)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    PicturePtr photo = photoLikeLetter(width, height);
    // Times both settings, then leaves gAutoReduce off whatever it was before.
    for (const bool reduce : {false, true}) {
        AppGlobals::gAutoReduce = reduce;
        std::int32_t passes = 0;
        QSize result;
        const double micros = medianMicros(runs, [&] {
            ImageClarifier clarifier;
            PicturePtr r = clarifier.ClarifyImage(photo);
            // Pass count and result size are those of the last timed call.
            passes = clarifier.passCount();
            result = r ? QSize(r->Width(), r->Height()) : QSize();
        });
        report("ClarifyImage", size, micros,
               QStringLiteral("%1 passes, result %2x%3%4").arg(passes).arg(result.width()).arg(result.height())
                   .arg(reduce ? QStringLiteral(", auto-reduce on") : QString()));
    }
    AppGlobals::gAutoReduce = false;
}

} // namespace

int runPrimitives(const QStringList &args)
{
    // --quick is the only argument looked at; anything else is ignored.
    const bool quick = args.contains(QStringLiteral("--quick"));
    std::printf("%-14s %-10s %13s\n", "routine", "size", "median");
    benchPerFontRoutines(60, 80);
    benchPerFontRoutines(240, 320);
    benchClarify(1000, 1000, quick ? 1 : 5);
    benchClarify(4000, 3000, quick ? 1 : 3);

    PicturePtr letter = PR::RenderText(60, 80, kFont, QStringLiteral("g"), true, 128, 1.0f);
    OCR ocr;
    // Clarified once, outside the timing, so only Recognize is measured.
    ocr.Source(ImageClarifier().ClarifyImage(letter));
    QString guess;
    // Odd call counts make the median a true middle value.
    const double micros = medianMicros(quick ? 3 : 11, [&] { guess = ocr.Recognize(); });
    report("OCR.Recognize", QStringLiteral("%1x%2").arg(ocr.Source()->Width()).arg(ocr.Source()->Height()), micros,
           QStringLiteral("guess \"%1\" at %2").arg(guess).arg(ocr.match, 0, 'f', 2));
    return 0;
}

} // namespace glyphnote::bench
