// The lines of the resume list "Glyphnote.list". A list written before this
// format holds "name|match" lines only, read as Fonts::resumeRecord reads
// them. This format opens with kHeader, then tells its run's mode and the last
// family the run finished (the list holds the rows of the families up to that
// one only), then one "name|match" line per row. A row's match follows its
// last "|", so a name may hold "|"; within names a backslash starts an escape
// (\\ for a backslash, \n and \r for line breaks, \xHH for another control
// code), so every line stays one line of text and reads back exactly. The
// family of "#finished" also has its "|" escaped, so that no line but a row
// holds one and older readers, which take lines with "|" as rows, skip it.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "engine/identify/Glyphnote.h"

namespace glyphnote::ResumeListFormat {

inline constexpr char kHeader[] = "#Glyphnote resume list 2";

// What the list tells of its run beyond the rows.
struct RunMark
{
    bool symbolMode = false;
    std::optional<QString> lastFinished; // none before the first family has finished
};

struct Contents
{
    std::vector<Glyphnote> rows;
    std::optional<RunMark> mark; // none in a list written before this format
};

// The lines of a list: the header, the mark, the rows as rowLine gives them.
QStringList headLines(const RunMark &mark);
// The line of one row; the match in the shortest decimal form that reads back
// as the same single-precision value (85.5, 99.9).
QString rowLine(const QString &name, float match);

// A whole list as read, line by line, in either format.
Contents read(const QStringList &lines);

// The escapes of names in this format; a bar is escaped only when asked.
QString escaped(const QString &text, bool escapeBar = false);
QString unescaped(const QString &text);

} // namespace glyphnote::ResumeListFormat
