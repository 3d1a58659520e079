// glyphnote-bench speed [--size WxH]
// The cost of scoring one family as the identification run does (render, trim,
// squish, compare), beside the floor: rasterising the same glyph alone at the
// same size, font already open, into a reused buffer. For the normal run (one
// character per family) and the symbol-mode run (256 codes per family), plus
// the cost of opening a font file. Last line:
//   normal_ratio=R symbol_ratio=R font_open_us=T
// glyphnote-bench speed --symbol-run [--size WxH] instead makes one whole
// symbol-mode pass over every family, results kept as the run keeps them, for
// measuring its time and peak memory (/usr/bin/time -v).
#include "BenchModes.h"
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include "engine/identify/CharacterScore.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/ResumeListWriter.h"
#include "engine/identify/RunText.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Graphics.h"

namespace glyphnote::bench {

namespace {

constexpr qint64 kMinimumNs = 1'000'000'000; // repeat a measurement for at least a second

double microseconds(qint64 ns, qint64 calls)
{
    return calls > 0 ? double(ns) / 1000.0 / double(calls) : 0.0;
}

// Calls work(round) until a second has passed; the mean microseconds per call
// of `callsPerRound` calls.
template<typename Work>
double measure(qint64 callsPerRound, Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    qint64 rounds = 0;
    do {
        work(rounds);
        ++rounds;
    } while (timer.nsecsElapsed() < kMinimumNs);
    return microseconds(timer.nsecsElapsed(), rounds * callsPerRound);
}

QString fontFileOf(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QFile::decodeName(reinterpret_cast<const char *>(path));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The floor for one family: the font opened once, then each glyph rasterised
// (FreeType, no glyph cache) and thresholded into one reused canvas of the
// run's rendering size.
class GlyphFloor
{
public:
    GlyphFloor(const QString &family, int w, int h)
        : m_font(QRawFont::fromFont(makeFont(family, wholePixelSize(h / 0.72))))
        , m_canvas(2 * w, 2 * h, QImage::Format_RGB32)
        , m_baseline(int(1.5 * h))
    {
    }

    void rasterise(const QString &text)
    {
        m_canvas.fill(Qt::white);
        const QList<quint32> glyphs = m_font.glyphIndexesForString(text);
        if (glyphs.isEmpty())
            return;
        const QImage alpha = m_font.alphaMapForGlyph(glyphs.first(), QRawFont::PixelAntialiasing);
        const QRectF box = m_font.boundingRect(glyphs.first());
        const int left = int(box.left());
        const int top = m_baseline + int(box.top());
        for (int y = 0; y < alpha.height(); ++y) {
            const int cy = top + y;
            if (cy < 0 || cy >= m_canvas.height())
                continue;
            const uchar *source = alpha.constScanLine(y);
            auto *target = reinterpret_cast<QRgb *>(m_canvas.scanLine(cy));
            for (int x = 0; x < alpha.width(); ++x) {
                const int cx = left + x;
                if (cx >= 0 && cx < m_canvas.width() && source[x] >= 128)
                    target[cx] = 0xFF000000;
            }
        }
    }

private:
    QRawFont m_font;
    QImage m_canvas;
    int m_baseline;
};

// One symbol-mode pass over all families, as the run makes it: every code of
// every family scored, each result named and kept, the resume list kept current.
int symbolRun(const QStringList &families, const PicturePtr &scanned, int w, int h)
{
    QTemporaryDir folder;
    ResumeListWriter resume(0.0f, FolderItem::fromPath(folder.filePath(QStringLiteral("Glyphnote.list"))));
    QStringList results;
    QElapsedTimer timer;
    timer.start();
    for (const QString &family : families) {
        for (int code = 0; code < 256; ++code) {
            const QString character = Identify::symbolCharacter(code);
            if (const std::optional<float> score = Identify::scoreCharacter(scanned, family, character, w, h)) {
                const QString name = Identify::resultName(family, character, true);
                results << name + QLatin1Char('\t') + QString::number(double(*score));
                resume.add(name, *score);
            }
        }
        resume.familyFinished(family);
    }
    resume.finish();
    std::printf("symbol_run families=%lld results=%lld seconds=%.1f\n", static_cast<long long>(families.size()),
                static_cast<long long>(results.size()), double(timer.elapsed()) / 1000.0);
    return 0;
}

} // namespace

int runSpeed(const QStringList &args)
{
    int w = 60;
    int h = 80;
    bool wholeSymbolRun = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--symbol-run")) {
            wholeSymbolRun = true;
            continue;
        }
        if (args.at(i) == QLatin1String("--size") && i + 1 < args.size()) {
            if (!parseSize(args.at(++i), w, h)) {
                std::fprintf(stderr, "--size wants WxH, e.g. 60x80\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: glyphnote-bench speed [--size WxH] [--symbol-run]\n");
            return 2;
        }
    }
    messagesToStandardError();

    const QStringList families = Identify::buildFamilyList();
    if (families.isEmpty()) {
        std::fprintf(stderr, "no font families\n");
        return 1;
    }
    const QString character = QStringLiteral("R");
    const PicturePtr scanned = preparedLike(QStringLiteral("Liberation Sans"), character, w, h);
    if (wholeSymbolRun)
        return symbolRun(families, scanned, w, h);
    std::printf("size=%dx%d families=%lld\n", w, h, static_cast<long long>(families.size()));

    // Warm up: every family's font opened once, as in any run but the first.
    for (const QString &family : families)
        Identify::scoreCharacter(scanned, family, character, w, h);

    const qint64 n = families.size();
    const double scoreUs = measure(n, [&](qint64) {
        for (const QString &family : families)
            Identify::scoreCharacter(scanned, family, character, w, h);
    });
    std::vector<GlyphFloor> floors;
    for (const QString &family : families)
        floors.emplace_back(family, w, h);
    const double floorUs = measure(n, [&](qint64) {
        for (GlyphFloor &floor : floors)
            floor.rasterise(character);
    });

    // Where the time of one scoring goes.
    PicturePtr rendering;
    PicturePtr trimmed;
    PicturePtr scaled;
    const double renderUs = measure(n, [&](qint64) {
        for (const QString &family : families)
            rendering = PictureRoutines::RenderText(w, h, family, character, true, 127, 1.0f);
    });
    const double trimUs = measure(1, [&](qint64) { trimmed = PictureRoutines::TrimPicture(rendering); });
    const double squishUs = measure(1, [&](qint64) { scaled = PictureRoutines::squish(trimmed, w, h); });
    const double compareUs = measure(1, [&](qint64) { PictureRoutines::comparePics(scanned, scaled); });
    std::printf("normal: score_us=%.1f floor_us=%.1f (render %.1f, trim %.1f, squish %.1f, compare %.1f)\n", scoreUs,
                floorUs, renderUs, trimUs, squishUs, compareUs);

    // Symbol mode: all 256 codes of a family; a few families keep it short.
    const QStringList symbolFamilies = families.mid(0, std::min<qsizetype>(families.size(), 6));
    QStringList codes;
    for (int code = 0; code < 256; ++code)
        codes << Identify::symbolCharacter(code);
    const double symbolScoreUs = measure(symbolFamilies.size(), [&](qint64) {
        for (const QString &family : symbolFamilies)
            for (const QString &code : codes)
                Identify::scoreCharacter(scanned, family, code, w, h);
    });
    std::vector<GlyphFloor> symbolFloors;
    for (const QString &family : symbolFamilies)
        symbolFloors.emplace_back(family, w, h);
    const double symbolFloorUs = measure(symbolFamilies.size(), [&](qint64) {
        for (GlyphFloor &floor : symbolFloors)
            for (const QString &code : codes)
                floor.rasterise(code);
    });
    std::printf("symbol: per_family_us=%.0f floor_per_family_us=%.0f\n", symbolScoreUs, symbolFloorUs);

    // Opening a font: each family's file read and made ready by FreeType.
    std::vector<double> opens;
    for (const QString &family : families) {
        const QString file = fontFileOf(family);
        if (file.isEmpty())
            continue;
        QElapsedTimer timer;
        timer.start();
        const QRawFont raw(file, wholePixelSize(h / 0.72));
        opens.push_back(double(timer.nsecsElapsed()) / 1000.0);
        if (!raw.isValid())
            opens.pop_back();
    }
    std::sort(opens.begin(), opens.end());
    const double openUs = opens.empty() ? 0.0 : opens[opens.size() / 2];

    std::printf("normal_ratio=%.2f symbol_ratio=%.2f font_open_us=%.0f\n", floorUs > 0 ? scoreUs / floorUs : 0.0,
                symbolFloorUs > 0 ? symbolScoreUs / symbolFloorUs : 0.0, openUs);
    return 0;
}

} // namespace glyphnote::bench
