/*
 * Turns the dialog's file-type set names into name patterns through one resolver kept in a
 * function-local static. It then asks the installed DialogHost for a file or a folder and wraps a
 * non-empty path as a FolderItem.
 */
#include "framework/ui/OpenDialog.h"

#include "framework/ui/DialogHost.h"

namespace glyphnote {

namespace {

OpenDialog::FileTypeResolver &installedResolver()
{
    // Empty until setFileTypeResolver is called; this one resolver serves every OpenDialog.
    static OpenDialog::FileTypeResolver resolver;
    return resolver;
}

} // namespace

void OpenDialog::setFileTypeResolver(FileTypeResolver resolver)
{
    installedResolver() = std::move(resolver);
}

QStringList OpenDialog::nameFilters() const
{
    QStringList patterns;
    const OpenDialog::FileTypeResolver &resolver = installedResolver();
    if (!resolver)
        return patterns;
    // Example: "Images; Text" gives "Images" and " Text", trimmed below; empty pieces such as ";;"
    // are skipped.
    const QStringList names = Filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QStringList resolved = resolver(name.trimmed());
        if (resolved.isEmpty())
            return QStringList(); // an unknown set: any file rather than none
        for (const QString &pattern : resolved) {
            // A pattern shared by two sets is kept once, in the order first seen.
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return patterns;
}

FolderItemPtr OpenDialog::ShowModal() const
{
    DialogHost::OpenDialogRequest dialog;
    dialog.actionButtonCaption = ActionButtonCaption;
    dialog.prompt = PromptText;
    dialog.title = Title;
    dialog.nameFilters = nameFilters();
    if (InitialDirectory)
        dialog.initialFolder = InitialDirectory->AbsolutePath();
    const QString path = DialogHost::current().openFile(dialog);
    // An empty path means the user cancelled.
    return path.isEmpty() ? nullptr : FolderItem::fromPath(path);
}

FolderItemPtr SelectFolder(const QString &prompt, const FolderItemPtr &initialFolder)
{
    const QString path = DialogHost::current().selectFolder(prompt, initialFolder ? initialFolder->AbsolutePath()
                                                                                  : QString());
    return path.isEmpty() ? nullptr : FolderItem::fromPath(path);
}

} // namespace glyphnote
