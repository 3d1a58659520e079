/*
 * Keeps the run's rows in memory and rewrites the whole list from them on each flush. Results
 * enter through add into a per-family buffer, move to m_rows only in familyFinished, and reach the
 * disk in flush. start calls flush at once, and familyFinished calls it once m_intervalMs has
 * passed since the last attempt.
 */
#include "engine/identify/ResumeListWriter.h"

#include <algorithm>

#include <QSaveFile>

#include "engine/identify/CrashFiles.h"
#include "engine/identify/Fonts.h"
#include "framework/core/FolderItem.h"

namespace glyphnote {

namespace {
// Shared by every writer constructed after it is changed; a writer that already exists keeps the
// value it copied when constructed.
int g_writeIntervalMs = 2000;
} // namespace

int ResumeListWriter::writeIntervalMs()
{
    return g_writeIntervalMs;
}

void ResumeListWriter::setWriteIntervalMs(int intervalMs)
{
    // A negative value is clamped to 0, which means writing after every finished family.
    g_writeIntervalMs = std::max(0, intervalMs);
}

ResumeListWriter::ResumeListWriter(float minimumMatch, const FolderItemPtr &file, int intervalMs)
    : m_file(file)
    , m_minimumMatch(minimumMatch)
    , m_intervalMs(intervalMs >= 0 ? intervalMs : g_writeIntervalMs)
{
    // A list from an earlier run must not pass for this run's after a crash,
    // wherever the start-up after it would look.
    if (!m_file) {
        m_file = CrashFiles::toWrite(Fonts::kResumeListFileName);
        for (const FolderItemPtr &earlier : CrashFiles::toRead(Fonts::kResumeListFileName))
            earlier->Delete();
    }
    // Runs even when a file was passed in, so a list left over from an earlier run is never
    // mistaken for this run's.
    m_file->Delete();
    m_sinceWrite.start();
}

void ResumeListWriter::start(bool symbolMode, const std::vector<Glyphnote> &rows,
                             const std::optional<QString> &lastFinished)
{
    m_mark.symbolMode = symbolMode;
    m_mark.lastFinished = lastFinished;
    m_rows.clear();
    m_familyRows.clear();
    for (const Glyphnote &row : rows)
        m_rows << ResumeListFormat::rowLine(row.Name, row.Match);
    // Written now, so that a crash in the first family still finds the mode.
    flush();
}

void ResumeListWriter::add(const QString &name, float percentage)
{
    // A result exactly equal to the minimum is kept.
    if (percentage >= m_minimumMatch)
        m_familyRows << ResumeListFormat::rowLine(name, percentage);
}

void ResumeListWriter::familyFinished(const QString &family)
{
    m_rows << m_familyRows;
    m_familyRows.clear();
    m_mark.lastFinished = family;
    // With 2000 ms, a family that finishes 1500 ms after the last write stays in memory until a
    // later family finishes.
    if (m_sinceWrite.elapsed() >= m_intervalMs)
        flush();
}

bool ResumeListWriter::flush()
{
    // The timer restarts before the file is opened, so a failed write also waits a full interval
    // before the next try.
    m_sinceWrite.restart();
    QSaveFile file(m_file->AbsolutePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // m_familyRows is not written, so the results of a family cut short never reach the file.
    const QStringList lines = ResumeListFormat::headLines(m_mark) + m_rows;
    for (const QString &text : lines) {
        file.write(text.toUtf8());
        file.write("\n", 1);
    }
    return file.commit();
}

void ResumeListWriter::finish()
{
    m_rows.clear();
    m_familyRows.clear();
    m_file->Delete();
}

} // namespace glyphnote
