// The file chooser for opening a document, and the folder chooser. Both go
// through the installed DialogHost. Filter names a registered file-type set
// (several separated by ";"); the layer that keeps the file types sets the
// resolver that turns a name into name patterns ("*.bmp") at start-up.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "framework/core/FolderItem.h"

namespace glyphnote {

class OpenDialog
{
public:
    using FileTypeResolver = std::function<QStringList(const QString &typeName)>;

    QString ActionButtonCaption;
    QString PromptText;
    QString Title;
    // File-type set names; empty, or names the resolver does not know, allow any file.
    QString Filter;
    FolderItemPtr InitialDirectory;

    // The chosen file, or nullptr when the user cancelled.
    FolderItemPtr ShowModal() const;

    // The name patterns Filter stands for (empty: any file).
    QStringList nameFilters() const;

    static void setFileTypeResolver(FileTypeResolver resolver);
};

// Asks for a folder; nullptr when the user cancelled.
FolderItemPtr SelectFolder(const QString &prompt = QString(), const FolderItemPtr &initialFolder = nullptr);

} // namespace glyphnote
