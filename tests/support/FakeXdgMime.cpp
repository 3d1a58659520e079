#include "support/FakeXdgMime.h"

#include <QDir>
#include <QFile>

namespace glyphnote::test {

namespace {

// text in single quotes for the shell.
QByteArray quoted(const QString &text)
{
    QByteArray bytes = QFile::encodeName(text);
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

} // namespace

FakeXdgMime::FakeXdgMime(const QMap<QString, QString> &answers, bool installed)
    : m_path(qgetenv("PATH"))
    , m_hadPath(qEnvironmentVariableIsSet("PATH"))
{
    if (!m_folder.isValid())
        return;
    const QString bin = m_folder.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    if (installed) {
        // Builtins only: PATH names nothing else.
        QByteArray script = "#!/bin/sh\n"
                            "printf '%s\\n' \"$*\" >> "
            + quoted(m_folder.filePath(QStringLiteral("questions"))) + "\n"
            + "[ \"$1\" = query ] && [ \"$2\" = default ] || exit 1\n"
              "case \"$3\" in\n";
        for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
            script += "  " + quoted(answer.key()) + ") printf '%s\\n' " + quoted(answer.value()) + " ;;\n";
        script += "esac\nexit 0\n";
        QFile file(bin + QStringLiteral("/xdg-mime"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(script);
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    qputenv("PATH", QFile::encodeName(bin));
}

FakeXdgMime::~FakeXdgMime()
{
    if (m_hadPath)
        qputenv("PATH", m_path);
    else
        qunsetenv("PATH");
}

QStringList FakeXdgMime::questions() const
{
    QFile log(m_folder.filePath(QStringLiteral("questions")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace glyphnote::test
