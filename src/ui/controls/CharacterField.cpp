#include "ui/controls/CharacterField.h"

#include <QEvent>

namespace glyphnote {

CharacterField::CharacterField(QWidget *parent)
    : QLineEdit(parent)
{
}

bool CharacterField::event(QEvent *event)
{
    // The activation as every widget takes it (a repaint in the active
    // colours), without the line edit's deferred deselection.
    if (event->type() == QEvent::WindowActivate)
        return QWidget::event(event);
    return QLineEdit::event(event);
}

} // namespace glyphnote
