// Keeps the resume list "Glyphnote.list" current while an identification run
// works (where CrashFiles writes: beside the application when it can), so that
// after a crash the next start can offer to go on with the run. One writer per
// run: it starts by removing a list left by an earlier run, writes the run's mode when the run starts, keeps a
// family's results once the family is finished (never those of a family cut
// short), rewrites the whole file atomically (QSaveFile) at most once per
// interval, and removes it when the run ends. The lines are those of
// ResumeListFormat. A list that cannot be written (read-only folder) costs the
// run nothing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "engine/identify/Glyphnote.h"
#include "engine/identify/ResumeListFormat.h"

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class ResumeListWriter
{
public:
    // Results below minimumMatch are not listed (the result window would not
    // list them either). file defaults to "Glyphnote.list" where CrashFiles
    // writes, intervalMs (negative) to the writing interval below.
    explicit ResumeListWriter(float minimumMatch, const FolderItemPtr &file = nullptr, int intervalMs = -1);

    // The least time between two writes of the list, for writers made from now
    // on: 2000 ms unless set (0 writes at every finished family).
    static int writeIntervalMs();
    static void setWriteIntervalMs(int intervalMs);

    // The run starts, in symbol mode or not; a run that goes on with an
    // interrupted one starts with that run's rows and the last family it
    // finished. Writes the list now.
    void start(bool symbolMode, const std::vector<Glyphnote> &rows = {},
               const std::optional<QString> &lastFinished = std::nullopt);
    // Records one result of the family at work.
    void add(const QString &name, float percentage);
    // The family at work is finished: its results are kept, and the list is
    // written when the interval has passed since the last write.
    void familyFinished(const QString &family);
    // Writes the file now; false when it could not be written.
    bool flush();
    // The run has ended (completed, stopped or failed): the list is removed.
    void finish();

    // The rows kept so far, as they are written.
    const QStringList &rows() const { return m_rows; }

private:
    FolderItemPtr m_file;
    float m_minimumMatch;
    int m_intervalMs;
    ResumeListFormat::RunMark m_mark;
    QStringList m_rows;
    QStringList m_familyRows; // of the family at work, until it is finished
    QElapsedTimer m_sinceWrite;
};

} // namespace glyphnote
