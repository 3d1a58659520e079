// A stand-in for the desktop's xdg-mime, for tests of what the program does
// with or without an application to open a file or an address. For as long as
// it lives, PATH names only a temporary folder, which holds a script answering
// "xdg-mime query default TYPE" from a table (nothing for a type not in it), or
// one that never answers (it waits on a child process of its own), or no
// xdg-mime at all. Each question the script gets is logged, and the hanging
// script notes the processes it runs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace glyphnote::test {

class FakeXdgMime
{
public:
    // answers: the desktop file name printed for each type, e.g.
    // {"application/pdf", "org.gnome.Evince.desktop"}. installed false: PATH
    // holds no xdg-mime. hangs: the script answers nothing and never ends.
    explicit FakeXdgMime(const QMap<QString, QString> &answers = {}, bool installed = true, bool hangs = false);
    ~FakeXdgMime();
    FakeXdgMime(const FakeXdgMime &) = delete;
    FakeXdgMime &operator=(const FakeXdgMime &) = delete;

    bool isValid() const { return m_folder.isValid(); }

    // The questions asked so far, one a call: the arguments joined by blanks,
    // e.g. "query default application/pdf".
    QStringList questions() const;
    // The hanging script's processes: the shell, then the child it waits on.
    QList<qint64> processes() const;
    // Those of them still running (a process that has ended but is not yet
    // reaped does not count).
    QList<qint64> runningProcesses() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    bool m_hadPath = false;
};

} // namespace glyphnote::test
