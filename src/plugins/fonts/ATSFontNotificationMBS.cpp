#include "plugins/fonts/ATSFontNotificationMBS.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include "plugins/fonts/SystemFonts.h"

namespace glyphnote {

namespace {

// A change is reported at the latest this long after it began, even when the
// folders never fall quiet (a long copy, a busy home folder).
constexpr qint64 kLongestWaitMs = 30000;

// The nearest folder at or above path that exists; empty when there is none.
QString nearestExistingFolder(const QString &path)
{
    QString current = QDir::cleanPath(path);
    while (!current.isEmpty()) {
        if (QFileInfo(current).isDir())
            return current;
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return QString();
}

} // namespace

ATSFontNotificationMBS::ATSFontNotificationMBS(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &ATSFontNotificationMBS::settled);
}

ATSFontNotificationMBS::~ATSFontNotificationMBS()
{
    Close();
}

void ATSFontNotificationMBS::Create(std::int32_t flags)
{
    (void)flags;
    Close();
    m_watcher = std::make_unique<QFileSystemWatcher>();
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &ATSFontNotificationMBS::folderChanged);
    watchFontFolders();
}

void ATSFontNotificationMBS::Close()
{
    m_settle.stop();
    m_watcher.reset();
    m_fontFolders.clear();
    m_missingBelow.clear();
    m_changedFolders.clear();
}

void ATSFontNotificationMBS::setSettleTime(int milliseconds)
{
    m_settleMs = std::max(0, milliseconds);
}

QStringList ATSFontNotificationMBS::watchedFolders() const
{
    if (!m_watcher)
        return {};
    return m_watcher->directories();
}

void ATSFontNotificationMBS::watchFontFolders()
{
    if (!m_watcher)
        return;
    const QStringList watched = m_watcher->directories();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_fontFolders.clear();
    m_missingBelow.clear();

    const QStringList folders = SystemFonts::fontFolders();
    QStringList toWatch;
    for (const QString &folder : folders) {
        const QString clean = QDir::cleanPath(folder);
        if (QFileInfo(clean).isDir()) {
            m_fontFolders.insert(clean);
            toWatch << clean;
            continue;
        }
        const QString above = nearestExistingFolder(clean);
        if (above.isEmpty())
            continue;
        m_missingBelow[above] << clean;
        toWatch << above;
    }
    toWatch.removeDuplicates();
    if (!toWatch.isEmpty())
        m_watcher->addPaths(toWatch);
}

void ATSFontNotificationMBS::folderChanged(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    QStringList changed;
    if (m_fontFolders.contains(clean)) {
        changed << clean;
    } else {
        // A folder above missing font folders: it matters once one of them
        // appears. Watch anew either way, so the watch moves down as folders on
        // the way get created and a new font folder is watched at once.
        const QStringList missing = m_missingBelow.value(clean);
        watchFontFolders();
        for (const QString &folder : missing) {
            if (m_fontFolders.contains(folder))
                changed << folder;
        }
        if (changed.isEmpty())
            return;
    }
    if (m_changedFolders.isEmpty())
        m_pendingSince.start();
    for (const QString &folder : std::as_const(changed))
        m_changedFolders.insert(folder);
    m_settle.start(m_settleMs);
}

bool ATSFontNotificationMBS::stillBeingWritten() const
{
    // A file copied into a font folder announces only its creation; wait until
    // no file in a changed folder has been written to within the settle time.
    const QDateTime quietSince = QDateTime::currentDateTime().addMSecs(-m_settleMs);
    for (const QString &folder : m_changedFolders) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            if (entry.lastModified() > quietSince)
                return true;
        }
    }
    return false;
}

void ATSFontNotificationMBS::settled()
{
    if (!m_watcher || m_changedFolders.isEmpty())
        return;
    if (stillBeingWritten() && m_pendingSince.elapsed() < kLongestWaitMs) {
        m_settle.start(std::max(m_settleMs, 50));
        return;
    }
    m_changedFolders.clear();
    SystemFonts::reload();
    watchFontFolders(); // new or removed subfolders, a font folder created at last
    Event_Changed();
    Q_EMIT Changed();
}

} // namespace glyphnote
