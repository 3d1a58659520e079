// A file or folder of the file system, named by an absolute path. Items are
// shared through FolderItemPtr; the item need not exist. Built on
// std::filesystem; paths cross to Qt as UTF-8 text (QFile's file-name encoding).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <QString>

namespace glyphnote {

class FolderItem;
class Picture;
using FolderItemPtr = std::shared_ptr<FolderItem>;
using PicturePtr = std::shared_ptr<Picture>;

class FolderItem
{
public:
    // The item at path, made absolute against the current folder and normalised.
    explicit FolderItem(const std::filesystem::path &path);
    static FolderItemPtr fromPath(const QString &path);

    // The absolute path without a trailing separator ("/" for the root).
    QString AbsolutePath() const;
    // The last component of the path ("/" for the root).
    QString Name() const;
    bool Exists() const;
    // True when the item is an existing folder (a link to a folder counts).
    bool Directory() const;
    // True when this process may read the item, and for a folder also reach
    // what it holds. Asked with the process's effective rights.
    bool IsReadable() const;
    // Size in bytes of an existing file; 0 otherwise.
    std::int64_t Length() const;

    // The item called name inside this folder (a leading "/" does not leave it);
    // nullptr for an empty name.
    FolderItemPtr Child(const QString &name) const;
    // The folder that holds this item; nullptr for the root.
    FolderItemPtr Parent() const;

    // Removes a file or an empty folder. Returns false (and never throws) when
    // nothing was removed, as callers may ignore a failed delete.
    bool Delete() const;
    // Creates this folder (and missing parents). Returns false on failure.
    bool CreateAsFolder() const;

    // Opens the file as a picture by its content; nullptr when it is not one.
    // Defined by the picture loader in framework/imageio.
    PicturePtr OpenAsPicture() const;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// QString <-> std::filesystem::path, using QFile's file-name encoding.
std::filesystem::path toFsPath(const QString &path);
QString fromFsPath(const std::filesystem::path &path);

// The item that an absolute path names. An empty path names the folder that holds
// the application; a relative path is taken inside that folder.
FolderItemPtr GetFolderItem(const QString &path);

} // namespace glyphnote
