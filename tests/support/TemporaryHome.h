// A temporary home folder and application folder for tests that read and write
// the preferences file: the user's own files are never touched, and parallel
// test programs do not share a file. Owned by the test object for its lifetime.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace glyphnote::test {

class TemporaryHome
{
public:
    bool isValid() const { return m_home.isValid() && m_appFolder.isValid(); }
    QString path() const { return m_home.path(); }

    // Points HOME here, turns on QStandardPaths' test mode and places the
    // program's file in the temporary application folder. Call before anything
    // asks for a standard folder.
    void activate() const;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_appFolder;
};

} // namespace glyphnote::test
