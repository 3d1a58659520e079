// What a drop brings, item by item, as the program reads it: each URL of the
// drag is one item, and an item is a file when its URL names a local file
// (remote URLs are items without a file). A drag without URLs is one item
// without a file. The items are copied out of the QMimeData, so a DragItem
// outlives the drop event that made it.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "framework/core/FolderItem.h"

class QMimeData;

namespace glyphnote {

class DragItem
{
public:
    explicit DragItem(const QMimeData &data);

    // The current item is a local file (or folder).
    bool FolderItemAvailable() const;
    // The current item's file; nullptr when it has none.
    FolderItemPtr FolderItem() const;
    // Moves to the next item; false (and no move) when there is none.
    bool NextItem();

    bool TextAvailable() const { return m_hasText; }
    QString Text() const { return m_text; }

    // True when the drag carries at least one local file whose name matches one
    // of the named file types (FileTypeRegistry): what a drop target that
    // accepts only those types takes.
    static bool carriesFileOfType(const QMimeData &data, const QString &typeNames);

private:
    QList<QUrl> m_urls;
    qsizetype m_index = 0;
    bool m_hasText = false;
    QString m_text;
};

} // namespace glyphnote
