// Rendering, copying, scaling and depth changes. Trimming and the ink test live
// in PictureInk.cpp, grey and threshold in PictureTone.cpp, the match score in
// MatchScore.cpp.
#include "engine/pictures/PictureRoutines.h"

#include <algorithm>
#include <exception>

#include "app/settings/AppGlobals.h"
#include "engine/pictures/ScaledDrawing.h"
#include "framework/core/Conversion.h"
#include "framework/core/Graphics.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "plugins/effects/EnsurePictureBits.h"

namespace glyphnote::PictureRoutines {

PicturePtr RenderText(std::int32_t w, std::int32_t h, const QString &fontName, const QString &text,
                      bool doThreshold, std::int32_t level, float scale)
{
    try {
        const double factor = 2.0 * double(scale);
        PicturePtr picture = requireObject(NewPicture(toInt32(factor * w), toInt32(factor * h), 32),
                                           "RenderText: picture cannot be made");
        Graphics &g = picture->graphics();
        g.UseOldRenderer = true;
        g.ForeColor = RGB(255, 255, 255);
        g.FillRect(0, 0, picture->Width(), picture->Height());
        g.TextFont = fontName;
        g.TextSize = renderTextSize(h, scale);
        g.ForeColor = 0;
        // The baseline follows h alone: a larger scale makes the text and the
        // picture larger but leaves the text where it was.
        g.DrawString(text, 0, toInt32(1.5 * h));
        if (doThreshold)
            Threshold(picture, level);
        return picture;
    } catch (const std::exception &) {
        MsgBox(QStringLiteral("RenderText Error"));
        return nullptr;
    }
}

float renderTextSize(std::int32_t h, float scale)
{
    return float(double(h) / 0.72 * double(scale));
}

PicturePtr copyPic(const PicturePtr &p)
{
    try {
        return EnsurePictureBits(p, 32);
    } catch (const std::exception &) {
        MsgBox(QStringLiteral("copyPic"));
        return nullptr;
    }
}

PicturePtr squish(const PicturePtr &p, std::int32_t w, std::int32_t h)
{
    return Scale(p, w, h, false);
}

FitBox fitBox(std::int32_t pictureWidth, std::int32_t pictureHeight, std::int32_t w, std::int32_t h)
{
    const float f = float(std::min({double(w) / pictureWidth, double(h) / pictureHeight, 1.0}));
    FitBox box;
    box.width = toInt32(pictureWidth * double(f));
    box.height = toInt32(pictureHeight * double(f));
    box.x = toInt32((w - box.width) / 2.0);
    box.y = toInt32((h - box.height) / 2.0);
    return box;
}

PicturePtr Scale(const PicturePtr &p, std::int32_t w, std::int32_t h, bool keepAspect)
{
    requireObject(p, "Scale: no picture");
    PicturePtr result = requireObject(NewPicture(w, h, 32), "Scale: picture cannot be made");
    if (keepAspect) {
        const FitBox box = fitBox(p->Width(), p->Height(), w, h);
        scaleddrawing::drawScaled(result->image(), box.x, box.y, box.width, box.height, p->image());
    } else {
        scaleddrawing::drawScaled(result->image(), 0, 0, w, h, p->image());
    }
    return result;
}

PicturePtr SetDepth(const PicturePtr &p, std::int32_t depth)
{
    requireObject(p, "SetDepth: no picture");
    // Drawing an opaque picture at its own size into a new white picture is a
    // conversion of its pixels to the new depth.
    return requireObject(pictureFromImage(p->image(), depth), "SetDepth: picture cannot be made");
}

void setPicTypes()
{
    AppGlobals::gPicTypes = QStringLiteral("PicTypesMac");
}

} // namespace glyphnote::PictureRoutines
