#include "framework/services/Desktop.h"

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

QString defaultApplicationFor(const QString &mimeType)
{
    // xdg-mime is a shell script that reads a few configuration files; a run
    // that takes longer than this has hung.
    constexpr int kQueryMilliseconds = 10000;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    // The type goes over as one argument, never through a shell.
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted())
        return QString(); // not installed
    if (!query.waitForFinished(kQueryMilliseconds)) {
        query.kill();
        query.waitForFinished();
        return QString();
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

QString defaultWebBrowser()
{
    const QString https = defaultApplicationFor(QStringLiteral("x-scheme-handler/https"));
    return https.isEmpty() ? defaultApplicationFor(QStringLiteral("x-scheme-handler/http")) : https;
}

} // namespace glyphnote
