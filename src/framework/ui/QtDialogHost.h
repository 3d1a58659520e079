// The dialog host installed by default: Qt's message boxes, file dialogs and
// print dialogs, each shown modally over the active window but owned by none,
// so that no window closing meanwhile can take a dialog with it. Owned by
// DialogHost's installation slot; it keeps no state between requests.
#pragma once

#include "framework/ui/DialogHost.h"

namespace glyphnote {

class QtDialogHost : public DialogHost
{
public:
    int msgBox(const QString &text, int buttons, const QString &title) override;
    MessageDialogAnswer messageDialog(const MessageDialogRequest &dialog) override;
    QString openFile(const OpenDialogRequest &dialog) override;
    QString selectFolder(const QString &prompt, const QString &initialFolder) override;
    bool pageSetup(QPrinter &printer) override;
    bool printDialog(QPrinter &printer, QWidget *parent) override;
};

} // namespace glyphnote
