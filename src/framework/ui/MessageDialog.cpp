/*
 * Copies the dialog's texts and button settings into a request for the installed DialogHost, then
 * maps the host's answer back to one of the dialog's own buttons, so callers compare the returned
 * pointer with them.
 */
#include "framework/ui/MessageDialog.h"

#include "framework/ui/DialogHost.h"

namespace glyphnote {

const MessageDialogButton *MessageDialog::ShowModal()
{
    DialogHost::MessageDialogRequest dialog;
    dialog.message = Message;
    dialog.explanation = Explanation;
    dialog.title = Title;
    dialog.actionButton = ActionButton.Caption;
    dialog.cancelButton = CancelButton.Caption;
    dialog.cancelVisible = CancelButton.Visible;
    dialog.alternateButton = AlternateActionButton.Caption;
    dialog.alternateVisible = AlternateActionButton.Visible;
    // An Action answer breaks out to the action button returned below.
    switch (DialogHost::current().messageDialog(dialog)) {
    case DialogHost::MessageDialogAnswer::Cancel:
        return &CancelButton;
    case DialogHost::MessageDialogAnswer::Alternate:
        return &AlternateActionButton;
    case DialogHost::MessageDialogAnswer::Action:
        break;
    }
    return &ActionButton;
}

} // namespace glyphnote
