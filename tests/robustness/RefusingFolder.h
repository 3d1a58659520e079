// A folder on a file system that really refuses writes, for the faults that
// chmod cannot show to root: read-only (EROFS) or full (ENOSPC). It is a small
// tmpfs mounted in a mount namespace private to the test process, so no other
// process sees it and it goes with the process. Making one needs the right to
// mount (root with CAP_SYS_ADMIN); without it, unavailableReason() says why
// and the test skips.
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

namespace glyphnote {

class RefusingFolder
{
public:
    enum class Kind { ReadOnly, Full };

    // Empty when folders can be made here, else why not. Call it before the
    // test starts threads: the mount namespace is unshared on first use.
    static QString unavailableReason();

    // Mounts a fresh file system on path (an existing, empty folder), lets
    // prepare write what the folder holds before the fault, then makes it
    // refuse: read-only, or full to the last byte.
    RefusingFolder(const QString &path, Kind kind, const std::function<void(const QString &path)> &prepare);
    ~RefusingFolder();
    RefusingFolder(const RefusingFolder &) = delete;
    RefusingFolder &operator=(const RefusingFolder &) = delete;

    // False when no file system could be mounted here (error() says why): the
    // test skips. Once mounted, error() is empty on success.
    bool mounted() const { return m_mounted; }
    const QString &error() const { return m_error; }

    // The name of the file that fills a full folder.
    static QString fillerName() { return QStringLiteral("filler"); }

private:
    QString m_path;
    QString m_error;
    bool m_mounted = false;
};

} // namespace glyphnote
