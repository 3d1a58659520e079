// Turns a picture of one character into a clean black-on-white picture trimmed
// to its ink: blur, threshold and trim, blurring harder each pass, until the
// match score says the picture has settled; then the optional reduction
// (AppGlobals::gAutoReduce). Callers make one per picture; it owns nothing
// between calls but its error fields.
#pragma once

#include <cstdint>

#include <QSize>

#include "framework/core/Picture.h"

namespace glyphnote {

class ImageClarifier
{
public:
    ImageClarifier() = default;
    virtual ~ImageClarifier() = default;

    // The cleaned picture (16-bit; 32-bit when reduced), or nil. nil with
    // ErrorNumber 2 for no picture, 1 for one whose width x height x depth x 3
    // is below 10240; nil with the fields unchanged when the clean-up fails.
    virtual PicturePtr ClarifyImage(const PicturePtr &p);

    bool Error = false;
    std::int32_t ErrorNumber = 0;

    // Passes the last clean-up loop made (0 before any); for tests and benchmarks.
    std::int32_t passCount() const { return m_passes; }

private:
    PicturePtr cleanScan(const PicturePtr &p);
    PicturePtr cleanPic(const PicturePtr &p, std::int32_t n);
    PicturePtr ReducePic(const PicturePtr &p);

    std::int32_t m_passes = 0;
};

// The clean-up loop's verdict after a pass that moved the score from lastScore
// to score, with the stable count so far. Scores equal to two decimals add one
// to the count, a lower score takes one off (never below 0), a higher one
// resets it. The loop stops at a score of 1.0 or more, at a count above 3, or
// when the score fell by less than a third.
struct PassVerdict
{
    std::int32_t stableCount = 0;
    bool stop = false;
};
PassVerdict judgePass(float lastScore, float score, std::int32_t stableCount);

// The size ReducePic brings a picture to: unchanged up to 64 by 64; otherwise
// both sides times shorter / longer (single precision), truncated.
QSize reducedSize(std::int32_t width, std::int32_t height);

} // namespace glyphnote
