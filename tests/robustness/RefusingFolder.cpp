/*
 * Builds the refusing folder in three steps. unavailableReason leaves the shared mount namespace
 * once per process and makes all existing mounts private. The constructor mounts a 64 KiB tmpfs on
 * the path, runs prepare, then either remounts the tmpfs read-only or writes a filler file until
 * the disk is full. The destructor detaches the mount. Each failure is stored in m_error as its
 * own text plus strerror(errno), so callers read error() and nothing throws.
 */
#include "robustness/RefusingFolder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>

namespace glyphnote {

namespace {

constexpr const char kMountOptions[] = "size=64k,mode=0755";

QString systemError(const char *what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Fills the file system under folder until it refuses another byte.
bool fill(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + RefusingFolder::fillerName());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char block[4096];
    std::memset(block, 'x', sizeof block);
    std::size_t chunk = sizeof block;
    while (chunk > 0) {
        if (::write(fd, block, chunk) < 0) {
            if (errno != ENOSPC)
                break;
            // After ENOSPC the same write is retried with 2048, 1024 and so on down to 1 byte, so
            // a partly free page is used too; the loop ends when chunk reaches 0.
            chunk /= 2; // the last page may take a part of a block
        }
    }
    ::close(fd);
    // Only a loop that ran out of space leaves errno at ENOSPC; a break on any other write error
    // reports failure.
    return errno == ENOSPC;
}

} // namespace

QString RefusingFolder::unavailableReason()
{
    // The static lambda runs once, so later calls return the cached answer without unsharing
    // again.
    static const QString reason = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("a private mount namespace cannot be made (mounting needs CAP_SYS_ADMIN)");
        // Mounts made from now on stay in this process's namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("mounts cannot be made private");
        return QString();
    }();
    return reason;
}

RefusingFolder::RefusingFolder(const QString &path, Kind kind, const std::function<void(const QString &path)> &prepare)
    : m_path(path)
{
    m_error = unavailableReason();
    if (!m_error.isEmpty())
        return;
    const QByteArray target = QFile::encodeName(path);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, kMountOptions) != 0) {
        m_error = systemError("mounting a tmpfs failed");
        return;
    }
    m_mounted = true;
    prepare(path);
    if (kind == Kind::ReadOnly) {
        if (::mount("tmpfs", target.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, kMountOptions) != 0)
            m_error = systemError("making the tmpfs read-only failed");
    } else if (!fill(path)) {
        m_error = systemError("filling the tmpfs failed");
    }
}

RefusingFolder::~RefusingFolder()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

} // namespace glyphnote
