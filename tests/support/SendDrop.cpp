/*
 * Delivers a drag-enter and then a drop event synchronously at (5, 5) as a copy with the left
 * button.
 */
#include "support/SendDrop.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace glyphnote::test {

void sendDrop(QWidget *target, const QMimeData &data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter gets no drop, as in a real drag.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace glyphnote::test
