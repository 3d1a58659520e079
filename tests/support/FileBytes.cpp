/*
 * Reads a whole file for comparison, or a marker when it cannot be opened.
 */
#include "support/FileBytes.h"

#include <QFile>

namespace glyphnote::test {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace glyphnote::test
