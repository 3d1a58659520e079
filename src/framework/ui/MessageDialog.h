// A modal message with up to three buttons: the action button (default "OK"),
// an optional cancel button and an optional alternate button. ShowModal goes
// through the installed DialogHost and returns the button that was pressed.
#pragma once

#include <QString>

namespace glyphnote {

struct MessageDialogButton
{
    QString Caption;
    bool Visible = true;
};

class MessageDialog
{
public:
    QString Message;
    QString Explanation;
    QString Title;
    MessageDialogButton ActionButton{QStringLiteral("OK"), true};
    MessageDialogButton CancelButton{QStringLiteral("Cancel"), false};
    MessageDialogButton AlternateActionButton{QString(), false};

    // Shows the dialog; returns &ActionButton, &CancelButton or &AlternateActionButton.
    const MessageDialogButton *ShowModal();
};

} // namespace glyphnote
