/*
 * Pure arithmetic for the main window's resize and paint handlers; no state is kept between calls.
 */
#include "ui/MainWindowGeometry.h"

#include <algorithm>

#include "framework/core/Conversion.h"

namespace glyphnote::MainWindowGeometry {

CanvasColumns canvasColumns(int windowWidth, int originalLeft)
{
    // For a 300-wide window, 300 / 2 − 26 = 124. With originalLeft 20, the sample canvas starts at
    // 20 + 124 + 12 = 156.
    const int w = toInt32(windowWidth / 2.0 - 26.0);
    return CanvasColumns{w, originalLeft + w + 12, w};
}

int labelLeft(int canvasWidth, int labelWidth)
{
    return toInt32((canvasWidth - labelWidth) / 2.0);
}

QPoint originalPicturePosition(int canvasWidth, int canvasHeight, int labelHeight, int pictureWidth,
                               int pictureHeight)
{
    // A canvas 123 wide and a picture 200 wide give max(0, −38.5) = 0, so an oversized picture is
    // pinned to the left edge.
    const int x = toInt32(std::max(0.0, (canvasWidth - pictureWidth) / 2.0));
    const int y = labelHeight + toInt32(std::max(0.0, (canvasHeight - labelHeight - pictureHeight) / 2.0));
    return QPoint(x, y);
}

QPoint samplePicturePosition(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight)
{
    return QPoint(toInt32((canvasWidth - pictureWidth) / 2.0), toInt32((canvasHeight - pictureHeight) / 2.0));
}

} // namespace glyphnote::MainWindowGeometry
