#include "framework/services/Desktop.h"

#include <QDesktopServices>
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

} // namespace glyphnote
