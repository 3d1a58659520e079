#include "framework/core/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>

namespace glyphnote::resampler {

namespace {

// Weights are in units of 1/4096; each target pixel's weights sum to exactly 4096,
// so weighing all-black pixels gives 0 and all-white ones 255 exactly.
constexpr int kWeightBits = 12;
constexpr std::int32_t kOne = 1 << kWeightBits;
constexpr std::uint32_t kHalf = 1u << (kWeightBits - 1);

// The source pixels (first, count) and weights that make each target pixel
// along one axis, for the target positions from..to (exclusive).
struct Axis
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<std::int32_t> weights;
    std::vector<std::int32_t> spare;     // the padded weights while they are made
    std::vector<std::int32_t> pixelTaps; // one target pixel's weights while they are worked out

    int taps = 0; // the same for every target pixel, padded with zero weights

    void build(int sourceLength, int targetLength, int from, int to);
    void add(int start, const std::int32_t *w, int n);
    void pad(int sourceLength);
};

// Gives every target pixel the same number of taps, so the inner loops run a
// fixed count instead of branching on each pixel's own.
void Axis::pad(int sourceLength)
{
    taps = 0;
    for (const int n : count)
        taps = std::max(taps, n);
    std::vector<std::int32_t> &padded = spare;
    padded.clear();
    for (std::size_t i = 0; i < count.size(); ++i) {
        const int start = std::max(0, std::min(first[i], sourceLength - taps));
        for (int k = 0; k < taps; ++k) {
            const int index = start + k - first[i];
            padded.push_back(index >= 0 && index < count[i] ? weights[std::size_t(offset[i] + index)] : 0);
        }
        first[i] = start;
        count[i] = taps;
        offset[i] = int(i) * taps;
    }
    weights.swap(padded);
}

void Axis::add(int start, const std::int32_t *w, int n)
{
    // Zero weights at either end cost time and change nothing.
    while (n > 1 && w[0] == 0) {
        ++start;
        ++w;
        --n;
    }
    while (n > 1 && w[n - 1] == 0)
        --n;
    first.push_back(start);
    count.push_back(n);
    offset.push_back(int(weights.size()));
    weights.insert(weights.end(), w, w + n);
}

void Axis::build(int sourceLength, int targetLength, int from, int to)
{
    first.clear();
    count.clear();
    offset.clear();
    weights.clear();
    for (int i = from; i < to; ++i) {
        if (targetLength == sourceLength) {
            const std::int32_t one = kOne;
            add(i, &one, 1);
        } else if (targetLength < sourceLength) {
            // Area average: the target pixel covers [begin, end) of the source.
            const double ratio = double(sourceLength) / targetLength;
            const double begin = double(i) * sourceLength / targetLength;
            const double end = std::min(double(i + 1) * sourceLength / targetLength, double(sourceLength));
            const int a = int(std::floor(begin));
            const int b = std::min(sourceLength, int(std::ceil(end)));
            pixelTaps.clear();
            std::int32_t sum = 0;
            std::size_t largest = 0;
            for (int k = a; k < b; ++k) {
                const double overlap = std::min(end, double(k + 1)) - std::max(begin, double(k));
                const auto w = std::int32_t(std::lround(std::max(0.0, overlap) / ratio * kOne));
                pixelTaps.push_back(w);
                sum += w;
                if (w > pixelTaps[largest])
                    largest = pixelTaps.size() - 1;
            }
            pixelTaps[largest] += kOne - sum;
            add(a, pixelTaps.data(), int(pixelTaps.size()));
        } else {
            // Linear between the two source pixels nearest the target pixel's centre.
            const double pos = std::clamp((i + 0.5) * sourceLength / targetLength - 0.5, 0.0,
                                          double(sourceLength - 1));
            const int k = std::min(int(pos), sourceLength - 1);
            const auto w1 = std::int32_t(std::lround((pos - k) * kOne));
            if (k + 1 >= sourceLength || w1 == 0) {
                const std::int32_t one = kOne;
                add(k, &one, 1);
            } else {
                const std::int32_t pair[2] = {kOne - w1, w1};
                add(k, pair, 2);
            }
        }
    }
    pad(sourceLength);
}

// A colour with red, green and blue each in a 21-bit field, so one multiply
// weighs all three: a channel times weights summing to 4096 stays below 2^21.
using Packed = std::uint64_t;
constexpr Packed kFieldMask = (Packed(0xFF) << 42) | (Packed(0xFF) << 21) | Packed(0xFF);
constexpr Packed kRounding = (Packed(kHalf) << 42) | (Packed(kHalf) << 21) | Packed(kHalf);

constexpr Packed pack(std::uint32_t rgb)
{
    const Packed p = rgb;
    return ((p & 0xFF0000) << 26) | ((p & 0xFF00) << 13) | (p & 0xFF);
}

constexpr std::uint32_t unpack(Packed p)
{
    return std::uint32_t(((p >> 26) & 0xFF0000) | ((p >> 13) & 0xFF00) | (p & 0xFF));
}

// A weighted sum back to one 8-bit value per field, rounded.
constexpr Packed normalize(Packed sum)
{
    return ((sum + kRounding) >> kWeightBits) & kFieldMask;
}

struct Scratch
{
    Axis columns;
    Axis rows;
    std::vector<Packed> line;         // one source row
    std::vector<Packed> intermediate; // the source rows used, scaled across
    std::vector<std::uint32_t> rgb;   // one target row as 0xRRGGBB
};

Scratch &scratch()
{
    thread_local Scratch s;
    return s;
}

// 5-6-5 widened by repeating each channel's top bits, as Qt converts it, in
// two tables: every widened bit comes from one byte of the 16-bit pixel.
struct Widen16
{
    Packed high[256];
    Packed low[256];

    Widen16()
    {
        for (Packed b = 0; b < 256; ++b) {
            const Packed red = (b & 0xF8) | (b >> 5);
            const Packed greenHigh = ((b & 0x07) << 5) | ((b & 0x07) >> 1);
            high[b] = (red << 42) | (greenHigh << 21);
            const Packed greenLow = (b >> 5) << 2;
            const Packed blue = ((b << 3) & 0xF8) | ((b >> 2) & 0x07);
            low[b] = (greenLow << 21) | blue;
        }
    }
};

const Widen16 &widen16()
{
    static const Widen16 tables;
    return tables;
}

// Row y of source from column x, width pixels, packed.
void readRow(const QImage &source, int x, int y, int width, Packed *line)
{
    switch (source.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        const auto *in = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y)) + x;
        for (int i = 0; i < width; ++i)
            line[i] = pack(in[i]);
        return;
    }
    case QImage::Format_RGB16: {
        const Widen16 &widen = widen16();
        const auto *in = reinterpret_cast<const std::uint16_t *>(source.constScanLine(y)) + x;
        for (int i = 0; i < width; ++i)
            line[i] = widen.high[in[i] >> 8] | widen.low[in[i] & 0xFF];
        return;
    }
    default:
        for (int i = 0; i < width; ++i)
            line[i] = pack(source.pixel(x + i, y));
        return;
    }
}

// One weighted sum per target position of an axis: target position i takes
// taps values from in, starting at axis.first[i] and stepping by step.
// Taps is the axis's tap count when known at compile time, else 0.
template<int Taps>
void weigh(const Axis &axis, const Packed *in, std::size_t step, Packed *out, int count)
{
    const int n = Taps > 0 ? Taps : axis.taps;
    const std::int32_t *w = axis.weights.data();
    for (int i = 0; i < count; ++i, w += n) {
        const Packed *px = in + std::size_t(axis.first[std::size_t(i)]) * step;
        Packed sum = 0;
        for (int k = 0; k < n; ++k)
            sum += px[std::size_t(k) * step] * Packed(w[k]);
        out[i] = normalize(sum);
    }
}

void weighAll(const Axis &axis, const Packed *in, std::size_t step, Packed *out, int count)
{
    switch (axis.taps) {
    case 1: weigh<1>(axis, in, step, out, count); break;
    case 2: weigh<2>(axis, in, step, out, count); break;
    case 3: weigh<3>(axis, in, step, out, count); break;
    default: weigh<0>(axis, in, step, out, count); break;
    }
}

// Runs the two passes for the target area [colFrom, colTo) x [rowFrom, rowTo)
// of a width by height scaling and hands each finished row to write(row, rgb),
// rgb holding 0xRRGGBB per column of the area.
template<typename Write>
void resample(const QImage &source, const QRect &rect, int width, int height, int colFrom, int colTo,
              int rowFrom, int rowTo, Write &&write)
{
    Scratch &s = scratch();
    s.columns.build(rect.width(), width, colFrom, colTo);
    s.rows.build(rect.height(), height, rowFrom, rowTo);
    const int cols = colTo - colFrom;
    const int rows = rowTo - rowFrom;
    const int firstRow = s.rows.first.front();
    const int lastRow = s.rows.first.back() + s.rows.count.back(); // exclusive
    const auto stride = std::size_t(cols);

    // Across: each source row used becomes a row of the target's width.
    s.line.resize(std::size_t(rect.width()));
    s.intermediate.resize(stride * std::size_t(lastRow - firstRow));
    for (int sy = firstRow; sy < lastRow; ++sy) {
        readRow(source, rect.x(), rect.y() + sy, rect.width(), s.line.data());
        weighAll(s.columns, s.line.data(), 1, s.intermediate.data() + stride * std::size_t(sy - firstRow), cols);
    }

    // Down: each target row from the rows across, one column at a time.
    s.rgb.resize(stride);
    s.line.resize(std::max(s.line.size(), stride));
    for (int r = 0; r < rows; ++r) {
        const Packed *base = s.intermediate.data() + stride * std::size_t(s.rows.first[std::size_t(r)] - firstRow);
        const std::int32_t *w = s.rows.weights.data() + s.rows.offset[std::size_t(r)];
        Packed *sums = s.line.data();
        std::fill(sums, sums + stride, Packed(0));
        for (int k = 0; k < s.rows.taps; ++k) {
            const Packed *in = base + stride * std::size_t(k);
            const auto weight = Packed(w[k]);
            if (weight == 0)
                continue;
            for (std::size_t c = 0; c < stride; ++c)
                sums[c] += in[c] * weight;
        }
        for (std::size_t c = 0; c < stride; ++c)
            s.rgb[c] = unpack(normalize(sums[c]));
        write(rowFrom + r, s.rgb.data());
    }
}

bool usable(const QImage &source, const QRect &rect, int width, int height)
{
    return width > 0 && height > 0 && !rect.isEmpty() && !source.isNull() && source.rect().contains(rect);
}

} // namespace

void drawScaled(QImage &target, int x, int y, int width, int height, const QImage &source,
                const QRect &sourceRect)
{
    if (!usable(source, sourceRect, width, height))
        return;
    const int colFrom = std::max(0, -x);
    const int colTo = int(std::min<qint64>(width, qint64(target.width()) - x));
    const int rowFrom = std::max(0, -y);
    const int rowTo = int(std::min<qint64>(height, qint64(target.height()) - y));
    if (colFrom >= colTo || rowFrom >= rowTo)
        return;
    const int cols = colTo - colFrom;
    if (target.format() == QImage::Format_RGB16) {
        resample(source, sourceRect, width, height, colFrom, colTo, rowFrom, rowTo,
                 [&](int row, const std::uint32_t *rgb) {
                     auto *out = reinterpret_cast<std::uint16_t *>(target.scanLine(y + row)) + x + colFrom;
                     for (int c = 0; c < cols; ++c) {
                         const std::uint32_t p = rgb[c];
                         out[c] = std::uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
                     }
                 });
        return;
    }
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32) {
        resample(source, sourceRect, width, height, colFrom, colTo, rowFrom, rowTo,
                 [&](int row, const std::uint32_t *rgb) {
                     for (int c = 0; c < cols; ++c)
                         target.setPixel(x + colFrom + c, y + row, 0xFF000000u | rgb[c]);
                 });
        return;
    }
    resample(source, sourceRect, width, height, colFrom, colTo, rowFrom, rowTo,
             [&](int row, const std::uint32_t *rgb) {
                 auto *out = reinterpret_cast<std::uint32_t *>(target.scanLine(y + row)) + x + colFrom;
                 for (int c = 0; c < cols; ++c)
                     out[c] = 0xFF000000u | rgb[c];
             });
}

QImage scaled(const QImage &source, const QRect &sourceRect, int width, int height)
{
    if (!usable(source, sourceRect, width, height))
        return {};
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull())
        return {};
    drawScaled(result, 0, 0, width, height, source, sourceRect);
    return result;
}

} // namespace glyphnote::resampler
