#include "plugins/effects/ConvolutionEffect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/core/RuntimeException.h"
#include "plugins/effects/PixelRows.h"

namespace glyphnote {

namespace {

// A row of colours is handled as bytes, four to a pixel (blue, green, red and
// the unused alpha byte), so that each pass is a flat loop over small integers
// that the compiler turns into vector code. Sums stay below 16 * 255.

// left + 2 * centre + right for every byte of a row of width pixels, the
// neighbours beyond either end taken as the end pixel itself.
void horizontalSums(const std::uint8_t *row, int width, std::uint16_t *sums)
{
    const int bytes = 4 * width;
    if (width == 1) {
        for (int i = 0; i < 4; ++i)
            sums[i] = std::uint16_t(4 * row[i]);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        sums[i] = std::uint16_t(3 * row[i] + row[i + 4]);
        sums[bytes - 4 + i] = std::uint16_t(row[bytes - 8 + i] + 3 * row[bytes - 4 + i]);
    }
    for (int i = 4; i < bytes - 4; ++i)
        sums[i] = std::uint16_t(row[i - 4] + 2 * row[i] + row[i + 4]);
}

// (above + 2 * here + below) / 16 rounded half up, as bytes, then alpha made opaque.
void verticalPass(const std::uint16_t *above, const std::uint16_t *here, const std::uint16_t *below, int width,
                  std::uint8_t *out)
{
    const int bytes = 4 * width;
    for (int i = 0; i < bytes; ++i)
        out[i] = std::uint8_t((above[i] + 2 * here[i] + below[i] + 8) >> 4);
    auto *words = reinterpret_cast<std::uint32_t *>(out);
    for (int x = 0; x < width; ++x)
        words[x] |= 0xFF000000u;
}

} // namespace

PicturePtr ConvolutionEffect::Blur(const PicturePtr &source, const PicturePtr &mask) const
{
    if (!source)
        throw NilObjectException("ConvolutionEffect.Blur: no picture");
    const int width = source->Width();
    const int height = source->Height();
    PicturePtr result = NewPicture(width, height, 32);
    if (!result)
        throw NilObjectException("ConvolutionEffect.Blur: picture cannot be made");

    const QImage &in = source->image();
    QImage &out = result->image();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint32_t> rowBuffer(static_cast<std::size_t>(width));
    // Horizontal sums of the rows above, at and below the current one, reused
    // as the window moves down: each source row is summed once.
    std::vector<std::uint16_t> sumStore(rowBytes * 3);
    std::array<std::uint16_t *, 3> window{sumStore.data(), sumStore.data() + rowBytes, sumStore.data() + 2 * rowBytes};
    const auto sumRow = [&](int y, std::uint16_t *sums) {
        const std::uint32_t *row = pixelrows::readRow(in, y, rowBuffer.data());
        horizontalSums(reinterpret_cast<const std::uint8_t *>(row), width, sums);
    };
    const auto copyRow = [&](const std::uint16_t *from, std::uint16_t *to) {
        std::memcpy(to, from, rowBytes * sizeof(std::uint16_t));
    };
    sumRow(0, window[1]);
    copyRow(window[1], window[0]);
    if (height > 1)
        sumRow(1, window[2]);
    else
        copyRow(window[1], window[2]);

    for (int y = 0; y < height; ++y) {
        verticalPass(window[0], window[1], window[2], width, out.scanLine(y));
        if (y + 1 < height) {
            std::rotate(window.begin(), window.begin() + 1, window.end());
            if (y + 2 < height)
                sumRow(y + 2, window[2]);
            else
                copyRow(window[1], window[2]);
        }
    }

    if (mask) {
        // Positions the mask leaves out take back the source colour.
        const QImage &maskImage = mask->image();
        const int maskWidth = maskImage.width();
        std::vector<std::uint32_t> maskBuffer(static_cast<std::size_t>(maskWidth));
        for (int y = 0; y < height; ++y) {
            const std::uint32_t *src = pixelrows::readRow(in, y, rowBuffer.data());
            const std::uint32_t *maskRow =
                y < maskImage.height() ? pixelrows::readRow(maskImage, y, maskBuffer.data()) : nullptr;
            auto *dst = reinterpret_cast<std::uint32_t *>(out.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool inside = maskRow && x < maskWidth && (maskRow[x] & 0xFFFFFF) == 0;
                if (!inside)
                    dst[x] = 0xFF000000u | (src[x] & 0xFFFFFF);
            }
        }
    }
    return result;
}

} // namespace glyphnote
