/*
 * Clamps a frame's position into an area and leaves its size alone.
 */
#include "framework/ui/ScreenPlacement.h"

#include <algorithm>

namespace glyphnote {

QRect keptWithin(const QRect &frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    // Example: area x 0, width 1920; frame x 1800, width 400 gives x 1520.
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
    return QRect(QPoint(x, y), frame.size());
}

} // namespace glyphnote
