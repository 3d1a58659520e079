/*
 * Chooses folders for the files that outlast a crash by testing whether a file can really be
 * created. writableFolder tries the application's folder, then the user's data folder, and toWrite
 * names a file there. toRead lists the candidates in both folders.
 */
#include "engine/identify/CrashFiles.h"

#include <QString>
#include <QTemporaryFile>

#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"

namespace glyphnote::CrashFiles {

namespace {

FolderItemPtr besideApplication()
{
    return GetFolderItem(QString());
}

} // namespace

bool canCreateFilesIn(const FolderItem &folder)
{
    if (!folder.Directory())
        return false;
    // The XXXXXX template makes a fresh unique name, so the probe never touches an existing file.
    QTemporaryFile probe(folder.AbsolutePath() + QStringLiteral("/.glyphnote-XXXXXX"));
    return probe.open();
}

FolderItemPtr writableFolder()
{
    const FolderItemPtr application = besideApplication();
    if (canCreateFilesIn(*application))
        return application;
    const FolderItemPtr user = SpecialFolder::UserData();
    if (!user->Directory())
        user->CreateAsFolder();
    // When neither can be written the writes fail where the files belong, and
    // each writer copes with that.
    return canCreateFilesIn(*user) ? user : application;
}

FolderItemPtr toWrite(const char *name)
{
    return writableFolder()->Child(QString::fromLatin1(name));
}

std::vector<FolderItemPtr> toRead(const char *name)
{
    const QString fileName = QString::fromLatin1(name);
    std::vector<FolderItemPtr> files{besideApplication()->Child(fileName)};
    const FolderItemPtr user = SpecialFolder::UserData()->Child(fileName);
    // Compared by absolute path, so a user data folder that is the application's folder is listed
    // once.
    if (user->AbsolutePath() != files.front()->AbsolutePath())
        files.push_back(user);
    return files;
}

} // namespace glyphnote::CrashFiles
