/*
 * Encodes a string behind a one-byte length and a signed 16-bit value, high byte first.
 */
#include "support/PrefFields.h"

#include <cstdint>

namespace glyphnote::test {

QByteArray pstr(const QByteArray &bytes)
{
    // Only the low byte of the size is kept in the length byte.
    return char(bytes.size()) + bytes;
}

QByteArray short16(int value)
{
    // E.g. -2 becomes 0xFFFE, giving bytes FF FE.
    const auto u = std::uint16_t(std::int16_t(value));
    const char bytes[2] = {char(u >> 8), char(u & 0xFF)};
    return QByteArray(bytes, 2);
}

} // namespace glyphnote::test
