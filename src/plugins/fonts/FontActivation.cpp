/*
 * Keeps one process-wide registry that maps activation handles to the Qt application font ids each
 * activation added. Activation collects the files of a folder (with subfolders when asked) or one
 * single file. It keeps only files whose first bytes match a known font signature, registers each
 * with QFontDatabase and records the ids that worked under a fresh handle. Deactivation removes
 * those ids from Qt and drops the handle, and the query functions only read the registry.
 */
#include "plugins/fonts/FontActivation.h"

#include <map>
#include <vector>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include "framework/core/FolderItem.h"

namespace glyphnote {

namespace {

struct ActivationSets
{
    std::int32_t lastHandle = 0;
    std::map<std::int32_t, std::vector<int>> fontIds; // handle -> Qt application font ids
};

ActivationSets &activationSets()
{
    // A function-local static, made on first use and shared by every activation in the process.
    static ActivationSets sets;
    return sets;
}

constexpr qint64 kHeadBytes = 16;

bool isFontFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as no font and is skipped.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return FontActivation::looksLikeFontFile(file.read(kHeadBytes));
}

QStringList fontFilesIn(const QString &folder, bool subfolders)
{
    QStringList files;
    // Unreadable entries are filtered out, and symbolic links are followed only when walking
    // subfolders.
    QDirIterator it(folder, QDir::Files | QDir::Readable | QDir::Hidden,
                    subfolders ? QDirIterator::Subdirectories | QDirIterator::FollowSymlinks
                               : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isFontFile(path))
            files << path;
    }
    files.sort(); // a stable order, whatever the file system's
    return files;
}

} // namespace

namespace FontActivation {

bool looksLikeFontFile(QByteArrayView head)
{
    static const QByteArrayView signatures[] = {
        QByteArrayView("\x00\x01\x00\x00", 4), // TrueType
        QByteArrayView("true"),                // TrueType, older tag
        QByteArrayView("typ1"),                // Type 1 in an sfnt wrapper
        QByteArrayView("OTTO"),                // OpenType with CFF outlines
        QByteArrayView("ttcf"),                // TrueType / OpenType collection
        QByteArrayView("wOFF"),
        QByteArrayView("wOF2"),
        QByteArrayView("\x80\x01", 2),         // Type 1, binary segments (PFB)
        QByteArrayView("%!PS-AdobeFont"),      // Type 1, text (PFA)
        QByteArrayView("%!FontType1"),
        QByteArrayView("%!PS-TrueTypeFont"),   // Type 42
        QByteArrayView("STARTFONT"),           // BDF
        QByteArrayView("\x01" "fcp", 4),       // PCF
    };
    // The head must begin with a whole signature, so a head shorter than a signature never matches
    // it.
    for (const QByteArrayView &signature : signatures) {
        if (head.startsWith(signature))
            return true;
    }
    return false;
}

bool isActive(std::int32_t fontHandle)
{
    const auto &ids = activationSets().fontIds;
    return ids.find(fontHandle) != ids.end();
}

int fontCount(std::int32_t fontHandle)
{
    const auto &ids = activationSets().fontIds;
    const auto it = ids.find(fontHandle);
    return it == ids.end() ? 0 : int(it->second.size());
}

} // namespace FontActivation

std::int32_t ATSFontActivateFileMBS(const FolderItemPtr &folder, bool onlyLocal, std::int32_t options,
                                    std::int32_t &fontHandle)
{
    (void)onlyLocal;
    if (!folder)
        return -1;
    const QFileInfo info(folder->AbsolutePath());
    if (!info.exists() || !info.isReadable())
        return -1;

    QStringList files;
    if (info.isDir())
        files = fontFilesIn(info.absoluteFilePath(), (options & kActivateSubfolders) != 0);
    else if (isFontFile(info.absoluteFilePath()))
        files << info.absoluteFilePath();

    std::vector<int> ids;
    for (const QString &file : files) {
        // Qt hands the file to FreeType through fontconfig; a damaged font that
        // neither can read yields -1 and is left out.
        const int id = QFontDatabase::addApplicationFont(file);
        // Ids below 0 are dropped, so a set can end up empty and still get a handle.
        if (id >= 0)
            ids.push_back(id);
    }

    ActivationSets &sets = activationSets();
    // lastHandle only grows, so handles start at 1 and are never reused within the process.
    fontHandle = ++sets.lastHandle;
    // The set is stored even when empty, so isActive then returns true and fontCount returns 0.
    sets.fontIds[fontHandle] = std::move(ids);
    return 0;
}

std::int32_t ATSFontDeactivateMBS(std::int32_t fontHandle, std::int32_t options)
{
    (void)options;
    auto &ids = activationSets().fontIds;
    const auto it = ids.find(fontHandle);
    // An unknown or already removed handle returns -1, so a second deactivation changes nothing.
    if (it == ids.end())
        return -1;
    // Every id goes back to Qt before the entry is erased. Afterwards fontCount returns 0 and
    // isActive returns false.
    for (const int id : it->second)
        QFontDatabase::removeApplicationFont(id);
    ids.erase(it);
    return 0;
}

} // namespace glyphnote
