// Tells the program when the installed fonts change. Watches fontconfig's font
// folders (subfolders included; a folder that does not exist yet through the
// nearest existing folder above it), waits until the folders have been quiet
// for the settle time, re-reads the installed fonts (SystemFonts::reload) and
// then raises Changed on the UI thread: Event_Changed for a subclass, and the
// Changed signal. Fonts that this process activates itself never raise it.
#pragma once

#include <cstdint>
#include <memory>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QFileSystemWatcher;

namespace glyphnote {

class ATSFontNotificationMBS : public QObject
{
    Q_OBJECT

public:
    explicit ATSFontNotificationMBS(QObject *parent = nullptr);
    ~ATSFontNotificationMBS() override;

    // Starts watching; a watch this object had before ends first. flags is
    // accepted for its name's sake (1: also while in the background, which is
    // always the case here).
    void Create(std::int32_t flags);
    // Stops watching; a change waiting to be reported is dropped.
    void Close();
    bool isWatching() const { return m_watcher != nullptr; }

    // Quiet time after the last change before it is reported (default 1000 ms).
    void setSettleTime(int milliseconds);
    // The folders watched right now (font folders and the folders above missing ones).
    QStringList watchedFolders() const;

Q_SIGNALS:
    void Changed();

protected:
    // The program's handler of a change; raised before the Changed signal.
    virtual void Event_Changed() {}

private:
    void watchFontFolders();
    void folderChanged(const QString &path);
    void settled();
    bool stillBeingWritten() const;

    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QTimer m_settle;
    QElapsedTimer m_pendingSince;
    QSet<QString> m_fontFolders;              // existing font folders, watched
    QHash<QString, QStringList> m_missingBelow; // watched folder -> missing font folders below it
    QSet<QString> m_changedFolders;           // font folders changed since the last report
    int m_settleMs = 1000;
};

} // namespace glyphnote
