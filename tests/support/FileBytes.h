// A file's bytes for comparisons in tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace glyphnote::test {

// The whole content of path, or "<missing>" when it cannot be opened, so that a
// missing file never compares equal to an empty one.
QByteArray fileBytes(const QString &path);

} // namespace glyphnote::test
