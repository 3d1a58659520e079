// The preferences file's field encodings, for writing blocks byte by byte in
// tests: a length-prefixed string and a big-endian 16-bit integer.
#pragma once

#include <QByteArray>

namespace glyphnote::test {

// One length byte, then the bytes.
QByteArray pstr(const QByteArray &bytes);

// value as a signed 16-bit integer, high byte first.
QByteArray short16(int value);

} // namespace glyphnote::test
