/*
 * Builds a temporary bin folder and then narrows PATH to that folder alone. When installed, it
 * first writes a /bin/sh script named xdg-mime there; the destructor kills any logged process
 * still running and puts PATH back. The script appends its arguments to a "questions" file. In the
 * hanging variant it also appends its own pid and a backgrounded sleep's pid to a "processes" file
 * before waiting. questions(), processes() and runningProcesses() read those files back, so they
 * show only what the script has written so far.
 */
#include "support/FakeXdgMime.h"

#include <csignal>

#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace glyphnote::test {

namespace {

// text in single quotes for the shell.
QByteArray quoted(const QString &text)
{
    // Each embedded single quote becomes '\'' (close the quote, an escaped quote, reopen), e.g.
    // it's becomes 'it'\''s'.
    QByteArray bytes = QFile::encodeName(text);
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

} // namespace

// PATH and whether it was set at all are saved first, so an unset PATH is unset again at the end
// rather than left empty.
FakeXdgMime::FakeXdgMime(const QMap<QString, QString> &answers, bool installed, bool hangs)
    : m_path(qgetenv("PATH"))
    , m_hadPath(qEnvironmentVariableIsSet("PATH"))
{
    // Without the temporary folder, PATH stays as it was; isValid() reports the failure.
    if (!m_folder.isValid())
        return;
    const QString bin = m_folder.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Found while PATH is still whole.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (installed) {
        // Builtins only: PATH names nothing else.
        QByteArray script = "#!/bin/sh\n"
                            "printf '%s\\n' \"$*\" >> "
            + quoted(m_folder.filePath(QStringLiteral("questions"))) + "\n";
        if (hangs) {
            const QByteArray processes = quoted(m_folder.filePath(QStringLiteral("processes")));
            // The shell's pid is logged first, then sleep's through $!; the wait blocks on that
            // child, so the script never reaches the answering part below.
            script += "echo $$ >> " + processes + "\n" + quoted(sleep) + " 600 &\necho $! >> " + processes
                + "\nwait\n";
        }
        // Anything other than "query default TYPE" exits with status 1 and prints nothing.
        script += "[ \"$1\" = query ] && [ \"$2\" = default ] || exit 1\n"
                  "case \"$3\" in\n";
        // Each table entry becomes one case branch; a type with no branch falls through to esac
        // and exits 0 with no output.
        for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
            script += "  " + quoted(answer.key()) + ") printf '%s\\n' " + quoted(answer.value()) + " ;;\n";
        script += "esac\nexit 0\n";
        QFile file(bin + QStringLiteral("/xdg-mime"));
        // If the file cannot be written, no xdg-mime exists, the same as installed false.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(script);
            file.close();
            // Owner-only execute permission is enough for the test's own user to run it.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // This is done even when installed is false, so the empty bin folder hides any real xdg-mime.
    qputenv("PATH", QFile::encodeName(bin));
}

FakeXdgMime::~FakeXdgMime()
{
    // A hanging script that the program left behind ends with the test.
    for (const qint64 pid : runningProcesses())
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    if (m_hadPath)
        qputenv("PATH", m_path);
    else
        qunsetenv("PATH");
}

QList<qint64> FakeXdgMime::processes() const
{
    QList<qint64> pids;
    QFile list(m_folder.filePath(QStringLiteral("processes")));
    if (!list.open(QIODevice::ReadOnly))
        return pids;
    // Blank lines, including the one after the final newline, are skipped.
    const QList<QByteArray> lines = list.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.trimmed().isEmpty())
            pids.append(line.trimmed().toLongLong());
    }
    return pids;
}

QList<qint64> FakeXdgMime::runningProcesses() const
{
    QList<qint64> running;
    for (const qint64 pid : processes()) {
        // /proc/PID/stat: "pid (name) state ...": Z and X are processes that have ended.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // No /proc entry means the process is gone and already reaped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The last ')' is used because the name itself may hold ')' or blanks; in "42 (sleep) S 1
        // ..." it sits at index 9, so the state is at 11, 'S'. A line too short counts as 'X',
        // ended.
        const qsizetype nameEnd = line.lastIndexOf(')');
        const char state = nameEnd >= 0 && nameEnd + 2 < line.size() ? line[nameEnd + 2] : 'X';
        if (state != 'Z' && state != 'X')
            running.append(pid);
    }
    return running;
}

QStringList FakeXdgMime::questions() const
{
    QFile log(m_folder.filePath(QStringLiteral("questions")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'));
    // The final newline leaves an empty last element, which is dropped; an empty file therefore
    // gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace glyphnote::test
