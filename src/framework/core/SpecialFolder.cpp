/*
 * Resolves the program's well-known locations to FolderItems: a test override when one is set,
 * otherwise the running executable or the locations QStandardPaths reports, and the current folder
 * "." when neither is known. The three overrides are process-wide strings that the ...ForTesting
 * setters write and every lookup reads on each call, so a change takes effect at once.
 */
#include "framework/core/SpecialFolder.h"

#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QStandardPaths>

#include "framework/core/FolderItem.h"

namespace glyphnote {

namespace {

// A function-local static exists from its first use, however early a setter or lookup runs; an
// empty string means no override.
QString &applicationFolderOverride()
{
    static QString path;
    return path;
}

QString &executableFileOverride()
{
    static QString path;
    return path;
}

QString &userDataFolderOverride()
{
    static QString path;
    return path;
}

// The running executable: Qt knows it once an application object exists;
// before that (or without one) the kernel's link names it.
QString runningExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    std::error_code ec;
    // On failure ec is set, and the empty string tells callers that no executable is known.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? QString() : fromFsPath(exe);
}

} // namespace

namespace SpecialFolder {

FolderItemPtr ApplicationFolder()
{
    if (!applicationFolderOverride().isEmpty())
        return FolderItem::fromPath(applicationFolderOverride());
    // The application-folder override wins over the executable override, which wins over the real
    // executable.
    if (!executableFileOverride().isEmpty())
        return FolderItem::fromPath(executableFileOverride())->Parent();
    const QString exe = runningExecutable();
    if (exe.isEmpty())
        return FolderItem::fromPath(QStringLiteral("."));
    return FolderItem::fromPath(exe)->Parent();
}

FolderItemPtr ExecutableFile()
{
    if (!executableFileOverride().isEmpty())
        return FolderItem::fromPath(executableFileOverride());
    const QString exe = runningExecutable();
    // No executable is known here, so ApplicationFolder falls back to its override or "." and the
    // file is assumed to be Glyphnote inside it.
    if (exe.isEmpty())
        return ApplicationFolder()->Child(QStringLiteral("Glyphnote"));
    return FolderItem::fromPath(exe);
}

FolderItemPtr Preferences()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (location.isEmpty())
        location = QStringLiteral(".");
    return FolderItem::fromPath(location);
}

FolderItemPtr UserData()
{
    if (!userDataFolderOverride().isEmpty())
        return FolderItem::fromPath(userDataFolderOverride());
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty())
        location = QStringLiteral(".");
    return FolderItem::fromPath(location)->Child(QStringLiteral("Glyphnote"));
}

} // namespace SpecialFolder

void setApplicationFolderForTesting(const QString &path)
{
    applicationFolderOverride() = path;
}

void setExecutableFileForTesting(const QString &path)
{
    executableFileOverride() = path;
}

void setUserDataFolderForTesting(const QString &path)
{
    userDataFolderOverride() = path;
}

} // namespace glyphnote
