/*
 * Cleans one picture through ClarifyImage, which rejects a nil or too-small picture, runs the
 * clean-up loop in cleanScan and then, when gAutoReduce is set, ReducePic. The loop's pass counter
 * m_passes is also the number of blurs cleanPic applies, so pass 3 blurs the previous result three
 * times. The stable count travels from pass to pass only through judgePass's verdict.
 */
#include "engine/pictures/ImageClarifier.h"

#include <algorithm>
#include <exception>

#include <QString>

#include "app/settings/AppGlobals.h"
#include "engine/pictures/PictureRoutines.h"
#include "engine/pictures/ScaledDrawing.h"
#include "framework/core/Conversion.h"
#include "framework/core/RuntimeException.h"
#include "plugins/effects/ConvolutionEffect.h"
#include "plugins/effects/EnsurePictureBits.h"

namespace glyphnote {

namespace {

constexpr std::int64_t kSmallestProduct = 10240;
constexpr std::int32_t kReduceAbove = 64;

// Scores are compared as text, so 0.504 and 0.496 both read "0.50" and count as equal.
QString twoDecimals(float score)
{
    return QString::number(double(score), 'f', 2);
}

} // namespace

PassVerdict judgePass(float lastScore, float score, std::int32_t stableCount)
{
    PassVerdict verdict;
    if (twoDecimals(lastScore) == twoDecimals(score))
        verdict.stableCount = stableCount + 1;
    else if (score < lastScore)
        verdict.stableCount = std::max(0, stableCount - 1);
    else
        verdict.stableCount = 0;
    // A fall to 0 is a fall by the whole score, never "less than a third".
    const bool fellALittle = lastScore < 1.0f && score < lastScore && score > 0.0f && lastScore / score < 1.5f;
    // Example: 0.60 then 0.45 gives 0.60 / 0.45 = 1.33, below 1.5, so the loop stops. 0.90 then
    // 0.50 gives 1.8, so the count drops by one and the loop goes on.
    verdict.stop = score >= 1.0f || verdict.stableCount > 3 || fellALittle;
    return verdict;
}

QSize reducedSize(std::int32_t width, std::int32_t height)
{
    if (width <= kReduceAbove && height <= kReduceAbove)
        return QSize(width, height);
    // The factor makes the longer side as long as the shorter one was. 200 by 100 gives f = 0.5
    // and 100 by 50; 64 by 200 gives f = 0.32 and 20 by 64.
    const float f = float(std::min(double(width) / height, double(height) / width));
    return QSize(toInt32(width * double(f)), toInt32(height * double(f)));
}

PicturePtr ImageClarifier::ClarifyImage(const PicturePtr &p)
{
    Error = false;
    if (!p) {
        Error = true;
        ErrorNumber = 2;
        return nullptr;
    }
    // The product is taken in 64 bits so that large pictures cannot overflow. 16 x 16 x 16 x 3 =
    // 12288 passes; 10 x 10 x 32 x 3 = 9600 is refused.
    if (std::int64_t(p->Width()) * p->Height() * p->Depth() * 3 < kSmallestProduct) {
        Error = true;
        ErrorNumber = 1;
        return nullptr;
    }
    PicturePtr r = cleanScan(p);
    if (AppGlobals::gAutoReduce)
        r = ReducePic(r);
    if (r) {
        Error = false;
        ErrorNumber = 0;
    }
    return r;
}

PicturePtr ImageClarifier::cleanScan(const PicturePtr &p)
{
    PicturePtr current = p;
    // The first pass is judged against 1.0. Because fellALittle needs a last score below 1.0, that
    // pass stops only at a score of 1.0 or more.
    float score = 1.0f;
    std::int32_t stable = 0;
    m_passes = 0;
    try {
        for (;;) {
            ++m_passes;
            const float lastScore = score;
            PicturePtr blurred = cleanPic(current, m_passes);
            // 127, not 128: a channel must be darker than mid-grey to stay black.
            PictureRoutines::Threshold(blurred, 127);
            PicturePtr trimmed = PictureRoutines::TrimPicture(blurred);
            score = PictureRoutines::comparePics(current, trimmed);
            const PassVerdict verdict = judgePass(lastScore, score, stable);
            stable = verdict.stableCount;
            current = trimmed;
            if (verdict.stop)
                return current;
        }
    } catch (const NilObjectException &) {
        // A nil from cleanPic reaches Threshold's requireObject. The exception it throws ends the
        // whole loop here with nil.
        return nullptr;
    }
}

PicturePtr ImageClarifier::cleanPic(const PicturePtr &p, std::int32_t n)
{
    try {
        const ConvolutionEffect effect;
        PicturePtr q = EnsurePictureBits(p, 32);
        for (std::int32_t i = 0; i < n; ++i)
            q = effect.Blur(q, nullptr);
        return q;
    } catch (const std::exception &) {
        return nullptr;
    }
}

PicturePtr ImageClarifier::ReducePic(const PicturePtr &p)
{
    try {
        requireObject(p, "ReducePic: no picture");
        if (p->Width() <= kReduceAbove && p->Height() <= kReduceAbove)
            return p;
        const QSize size = reducedSize(p->Width(), p->Height());
        PicturePtr reduced = requireObject(NewPicture(size.width(), size.height(), 32), "ReducePic: picture cannot be made");
        scaleddrawing::drawScaled(reduced->image(), 0, 0, size.width(), size.height(), p->image());
        return reduced;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace glyphnote
