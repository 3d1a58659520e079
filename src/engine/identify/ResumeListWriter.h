// Keeps the resume list "Glyphnote.list" beside the application current while
// an identification run works, so that after a crash the next start can offer
// to continue with the results found so far. One writer per run: it starts by
// removing a list left by an earlier run, rewrites the whole file atomically
// (QSaveFile) at most once per interval, and removes it when the run ends.
// A list that cannot be written (read-only folder) costs the run nothing.
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

namespace glyphnote {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class ResumeListWriter
{
public:
    // Results below minimumMatch are not listed (the result window would not
    // list them either). file defaults to "Glyphnote.list" beside the
    // application, intervalMs (negative) to the writing interval below.
    explicit ResumeListWriter(float minimumMatch, FolderItemPtr file = nullptr, int intervalMs = -1);

    // The least time between two writes of the list, for writers made from now
    // on: 2000 ms unless set (0 writes at every result).
    static int writeIntervalMs();
    static void setWriteIntervalMs(int intervalMs);

    // Records one result; writes the file when the interval has passed since
    // the last write. A name holding "|" or a line break cannot be stored in
    // the list's format and is left out.
    void add(const QString &name, float percentage);
    // Writes the file now; false when it could not be written.
    bool flush();
    // The run has ended (completed, stopped or failed): the list is removed.
    void finish();

    // The lines held so far, as they are written ("name|percentage").
    const QStringList &lines() const { return m_lines; }

    // The list line for a result; the percentage in the shortest decimal form
    // that reads back as the same single-precision value (85.5, 99.9).
    static QString line(const QString &name, float percentage);
    static bool storable(const QString &name);

private:
    FolderItemPtr m_file;
    float m_minimumMatch;
    int m_intervalMs;
    QStringList m_lines;
    QElapsedTimer m_sinceWrite;
};

} // namespace glyphnote
