/*
 * Holds the let-through interval in one global that every RunEventPoints reads, so setIntervalMs
 * affects all instances at once.
 */
#include "engine/window/run/RunEventPoints.h"

namespace glyphnote {

namespace {
int g_intervalMs = RunEventPoints::kDefaultIntervalMs;
} // namespace

void RunEventPoints::setIntervalMs(int milliseconds)
{
    g_intervalMs = milliseconds;
}

int RunEventPoints::intervalMs()
{
    return g_intervalMs;
}

bool RunEventPoints::intervalPassed() const
{
    return m_sinceLast.elapsed() >= g_intervalMs;
}

} // namespace glyphnote
