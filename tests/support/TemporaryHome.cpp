/*
 * Points HOME at a temporary folder, switches QStandardPaths to test mode and names a Glyphnote
 * executable in the app folder.
 */
#include "support/TemporaryHome.h"

#include <QFile>
#include <QStandardPaths>

#include "framework/core/SpecialFolder.h"

namespace glyphnote::test {

void TemporaryHome::activate() const
{
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    setExecutableFileForTesting(m_appFolder.filePath(QStringLiteral("Glyphnote")));
}

} // namespace glyphnote::test
