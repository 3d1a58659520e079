/*
 * Every FolderItem keeps an absolute, lexically normalised std::filesystem path. Queries use the
 * error_code overloads, so a missing or unreachable item yields false or 0 instead of an
 * exception. Paths cross to and from QString through QFile's file-name encoding. GetFolderItem
 * resolves a relative path against the application folder rather than the working directory.
 */
#include "framework/core/FolderItem.h"

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "framework/core/SpecialFolder.h"

namespace glyphnote {

namespace fs = std::filesystem;

std::filesystem::path toFsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromFsPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

namespace {

fs::path normalised(const fs::path &path)
{
    std::error_code ec;
    // If making the path absolute fails, it is kept as given and only normalised.
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        absolute = path;
    fs::path result = absolute.lexically_normal();
    // "/a/b/" normalises to "/a/b/" (an empty last element); drop it.
    if (!result.has_filename() && result.has_relative_path())
        result = result.parent_path();
    return result;
}

} // namespace

FolderItem::FolderItem(const std::filesystem::path &path)
    : m_path(normalised(path))
{
}

FolderItemPtr FolderItem::fromPath(const QString &path)
{
    return std::make_shared<FolderItem>(toFsPath(path));
}

QString FolderItem::AbsolutePath() const
{
    return fromFsPath(m_path);
}

QString FolderItem::Name() const
{
    if (!m_path.has_filename())
        return fromFsPath(m_path);
    return fromFsPath(m_path.filename());
}

bool FolderItem::Exists() const
{
    std::error_code ec;
    return fs::exists(m_path, ec);
}

bool FolderItem::Directory() const
{
    std::error_code ec;
    return fs::is_directory(m_path, ec);
}

bool FolderItem::IsReadable() const
{
    // A folder also needs execute permission to be entered, and AT_EACCESS checks with the
    // effective rather than the real user and group.
    const int mode = Directory() ? R_OK | X_OK : R_OK;
    return ::faccessat(AT_FDCWD, m_path.c_str(), mode, AT_EACCESS) == 0;
}

std::int64_t FolderItem::Length() const
{
    std::error_code ec;
    // Folders and other non-regular items report 0 instead of a size that depends on the file
    // system.
    if (!fs::is_regular_file(m_path, ec))
        return 0;
    const auto size = fs::file_size(m_path, ec);
    return ec ? 0 : std::int64_t(size);
}

FolderItemPtr FolderItem::Child(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    // std::filesystem would let a name that starts with "/" replace the whole
    // path; a child stays inside its folder.
    return std::make_shared<FolderItem>(m_path / toFsPath(name).relative_path());
}

FolderItemPtr FolderItem::Parent() const
{
    // The root has no relative part and so no parent, while "/a" gives "/".
    if (!m_path.has_relative_path())
        return nullptr;
    return std::make_shared<FolderItem>(m_path.parent_path());
}

bool FolderItem::Delete() const
{
    std::error_code ec;
    // remove returns false both when nothing was there and on an error, so true means an item was
    // really removed.
    return fs::remove(m_path, ec) && !ec;
}

bool FolderItem::CreateAsFolder() const
{
    std::error_code ec;
    fs::create_directories(m_path, ec);
    // Checked afterwards because create_directories also returns false when the folder already
    // existed; true means a folder is there now.
    return !ec && fs::is_directory(m_path, ec);
}

FolderItemPtr GetFolderItem(const QString &path)
{
    FolderItemPtr appFolder = SpecialFolder::ApplicationFolder();
    if (path.isEmpty())
        return appFolder;
    const fs::path p = toFsPath(path);
    if (p.is_absolute())
        return std::make_shared<FolderItem>(p);
    // The constructor normalises the joined path, so "data/../x" becomes "x" directly inside the
    // application folder.
    return std::make_shared<FolderItem>(appFolder->path() / p);
}

} // namespace glyphnote
