#include "engine/identify/ResumeListWriter.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <QFile>
#include <QSaveFile>

#include "engine/identify/Fonts.h"
#include "framework/core/FolderItem.h"

namespace glyphnote {

namespace {
int g_writeIntervalMs = 2000;
} // namespace

int ResumeListWriter::writeIntervalMs()
{
    return g_writeIntervalMs;
}

void ResumeListWriter::setWriteIntervalMs(int intervalMs)
{
    g_writeIntervalMs = std::max(0, intervalMs);
}

ResumeListWriter::ResumeListWriter(float minimumMatch, FolderItemPtr file, int intervalMs)
    : m_file(file ? std::move(file) : GetFolderItem(QString())->Child(QString::fromLatin1(Fonts::kResumeListFileName)))
    , m_minimumMatch(minimumMatch)
    , m_intervalMs(intervalMs >= 0 ? intervalMs : g_writeIntervalMs)
{
    // A list from an earlier run must not pass for this run's after a crash.
    m_file->Delete();
    m_sinceWrite.start();
}

bool ResumeListWriter::storable(const QString &name)
{
    return !name.contains(QLatin1Char('|')) && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

QString ResumeListWriter::line(const QString &name, float percentage)
{
    char digits[64];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, percentage, std::chars_format::fixed);
    return name + QLatin1Char('|') + QString::fromLatin1(digits, end.ptr - digits);
}

void ResumeListWriter::add(const QString &name, float percentage)
{
    if (!(percentage >= m_minimumMatch) || !storable(name))
        return;
    m_lines << line(name, percentage);
    if (m_sinceWrite.elapsed() >= m_intervalMs)
        flush();
}

bool ResumeListWriter::flush()
{
    m_sinceWrite.restart();
    QSaveFile file(m_file->AbsolutePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &text : std::as_const(m_lines)) {
        file.write(text.toUtf8());
        file.write("\n", 1);
    }
    if (!file.commit())
        return false;
    return true;
}

void ResumeListWriter::finish()
{
    m_lines.clear();
    m_file->Delete();
}

} // namespace glyphnote
