// The match score of two pictures. It counts a position as equal when the two
// pictures, each read at 32 bits and passed through the full-strength contrast
// curve, hold the same colour there. Rather than make those four pictures per
// call (this runs once per font, 256 times per font in symbol mode), it reads
// both pictures as EnsurePictureBits would and applies the contrast effect's
// own curve on the fly; the counts are the same.
#include "engine/pictures/PictureRoutines.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <QImage>

#include "plugins/effects/ContrastEffect.h"
#include "plugins/effects/PixelRows.h"

namespace glyphnote::PictureRoutines {

namespace {

constexpr double kContrastValue = 100;

// Colour of the contrast-adjusted picture: one table per channel, already shifted.
struct ContrastTables
{
    std::array<Color, 256> red{};
    std::array<Color, 256> green{};
    std::array<Color, 256> blue{};

    explicit ContrastTables(const ContrastEffect::ChannelMap &map)
    {
        for (int i = 0; i < 256; ++i) {
            red[i] = Color(map[i]) << 16;
            green[i] = Color(map[i]) << 8;
            blue[i] = Color(map[i]);
        }
    }
    Color operator()(Color c) const { return red[redOf(c)] | green[greenOf(c)] | blue[blueOf(c)]; }
};

// Row readers giving the colour a 32-bit copy of the picture would hold.
struct WordRow
{
    const std::uint32_t *line;
    Color operator[](int x) const { return line[x] & 0xFFFFFF; }
};
struct Rgb16Row
{
    const std::uint16_t *line;
    Color operator[](int x) const { return pixelrows::widen16(line[x]); }
};
struct AnyRow
{
    const QImage *image;
    int y;
    Color operator[](int x) const { return image->pixel(x, y) & 0xFFFFFF; }
};

// Calls fn with a function that makes the row reader of row y of image.
template<typename Fn>
std::int64_t withRows(const QImage &image, Fn &&fn)
{
    if (pixelrows::isWordFormat(image.format()))
        return fn([&image](int y) { return WordRow{reinterpret_cast<const std::uint32_t *>(image.constScanLine(y))}; });
    if (image.format() == QImage::Format_RGB16)
        return fn([&image](int y) { return Rgb16Row{reinterpret_cast<const std::uint16_t *>(image.constScanLine(y))}; });
    return fn([&image](int y) { return AnyRow{&image, y}; });
}

// When the curve sends 0..127 to 0 and 128..255 to 255, as at full strength,
// two colours come out equal exactly when each channel has the same top bit.
struct TopBits
{
    Color operator()(Color c) const { return c & 0x808080; }
};

bool isTopBitStep(const ContrastEffect::ChannelMap &map)
{
    for (int i = 0; i < 256; ++i)
        if (map[i] != (i < 128 ? 0 : 255))
            return false;
    return true;
}

// Equal positions within the overlap of a and b, the top-left width by height;
// key gives what two colours must share to count as equal.
template<typename RowsA, typename RowsB, typename Key>
std::int64_t countEqual(RowsA rowsA, RowsB rowsB, int width, int height, const Key &key)
{
    std::int64_t equal = 0;
    for (int y = 0; y < height; ++y) {
        const auto a = rowsA(y);
        const auto b = rowsB(y);
        for (int x = 0; x < width; ++x)
            equal += key(a[x]) == key(b[x]) ? 1 : 0;
    }
    return equal;
}

} // namespace

float comparePics(const PicturePtr &a, const PicturePtr &b)
{
    if (!a || !b)
        return 0;
    const QImage &imageA = a->image();
    const QImage &imageB = b->image();
    const std::int64_t n = std::int64_t(imageA.width()) * imageA.height();
    if (n <= 0)
        return 0;

    const ContrastEffect effect;
    const ContrastEffect::ChannelMap map = effect.channelMap(kContrastValue);
    // The area covered is a's; positions of a that lie beyond b count as unequal.
    const int width = std::min(imageA.width(), imageB.width());
    const int height = std::min(imageA.height(), imageB.height());
    const auto count = [&](const auto &key) {
        return withRows(imageA, [&](auto rowsA) {
            return withRows(imageB, [&](auto rowsB) { return countEqual(rowsA, rowsB, width, height, key); });
        });
    };
    const std::int64_t equal = isTopBitStep(map) ? count(TopBits{}) : count(ContrastTables(map));
    const std::int64_t sum = std::max<std::int64_t>(0, equal - (n - equal));
    return float(double(sum) / double(n));
}

} // namespace glyphnote::PictureRoutines
