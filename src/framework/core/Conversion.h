// The one conversion of a real value to a 32-bit integer that the whole program uses.
// It truncates toward zero; values beyond the 32-bit range saturate, NaN gives 0,
// so no conversion is ever undefined behaviour.
#pragma once

#include <cstdint>

namespace glyphnote {

std::int32_t toInt32(double value);

} // namespace glyphnote
