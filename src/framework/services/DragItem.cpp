/*
 * Holds copies of a drag's URLs and text, and walks the URLs with an index. FolderItemAvailable
 * and FolderItem read the URL at that index, and NextItem advances it but never past the last URL.
 */
#include "framework/services/DragItem.h"

#include <QMimeData>

#include "framework/services/FileTypeRegistry.h"

namespace glyphnote {

namespace {

// A file URL naming this machine: no host, or "localhost".
bool isLocalFileUrl(const QUrl &url)
{
    // A file URL with any other host counts as no local file.
    return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

} // namespace

DragItem::DragItem(const QMimeData &data)
    : m_urls(data.urls())
    , m_hasText(data.hasText())
    , m_text(data.text())
{
}

bool DragItem::FolderItemAvailable() const
{
    // With no URLs, index 0 is already past the end, so the single item has no file.
    return m_index < m_urls.size() && isLocalFileUrl(m_urls[m_index]);
}

FolderItemPtr DragItem::FolderItem() const
{
    if (!FolderItemAvailable())
        return nullptr;
    return glyphnote::FolderItem::fromPath(m_urls[m_index].toLocalFile());
}

bool DragItem::NextItem()
{
    if (m_index + 1 >= m_urls.size())
        return false;
    ++m_index;
    return true;
}

bool DragItem::carriesFileOfType(const QMimeData &data, const QString &typeNames)
{
    const QList<QUrl> urls = data.urls();
    // Any one URL is enough; the current index plays no part here.
    for (const QUrl &url : urls) {
        if (isLocalFileUrl(url) && FileTypeRegistry::matches(typeNames, url.toLocalFile()))
            return true;
    }
    return false;
}

} // namespace glyphnote
