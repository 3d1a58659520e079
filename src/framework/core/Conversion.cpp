/*
 * Clamps before casting because converting an out-of-range double to int32 is undefined; 3e10
 * gives INT32_MAX and -2.7 truncates to -2.
 */
#include "framework/core/Conversion.h"

#include <cmath>
#include <limits>

namespace glyphnote {

std::int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace glyphnote
