#include "framework/services/Desktop.h"

#include <csignal>

#include <sys/types.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace glyphnote {

bool ShowURL(const QString &url)
{
    // Only web pages: another scheme (file:, a custom handler) would let the
    // text decide which program runs.
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(address);
}

bool Launch(const FolderItemPtr &item, bool activate)
{
    Q_UNUSED(activate);
    if (!item || !item->Exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(item->AbsolutePath()));
}

std::optional<QString> defaultApplicationFor(const QString &mimeType)
{
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    // A process group of its own, so that a query that hangs is ended with
    // every process the script has started, not only the shell.
    query.setChildProcessModifier([] { ::setsid(); });
    // The type goes over as one argument, never through a shell.
    const QDeadlineTimer deadline(kDesktopQueryMilliseconds);
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(int(deadline.remainingTime())) && query.error() == QProcess::FailedToStart)
        return QString(); // not installed
    if (!query.waitForFinished(int(deadline.remainingTime()))) {
        // The leader is not reaped yet, so its group id still names this group.
        if (const qint64 group = query.processId(); group > 0)
            ::kill(-static_cast<pid_t>(group), SIGKILL);
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit)
        return QString();
    const QStringList lines = QString::fromLocal8Bit(query.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (const QString application = line.trimmed(); !application.isEmpty())
            return application;
    }
    return QString();
}

std::optional<QString> defaultWebBrowser()
{
    const std::optional<QString> https = defaultApplicationFor(QStringLiteral("x-scheme-handler/https"));
    // Unknown stays unknown: a second question could hang as long again.
    if (!https || !https->isEmpty())
        return https;
    return defaultApplicationFor(QStringLiteral("x-scheme-handler/http"));
}

} // namespace glyphnote
