/*
 * Gives a window the dialog type and, on each show the program itself makes, makes the open main
 * window its transient parent.
 */
#include "ui/windows/MainWindowOwner.h"

#include <QShowEvent>
#include <QWindow>

#include "framework/ui/Window.h"
#include "ui/MainWindow.h"

namespace glyphnote::MainWindowOwner {

void prepare(Window &window)
{
    window.setWindowFlags(window.windowFlags() | Qt::Dialog);
}

void nameOnShow(Window &window, const QShowEvent &event)
{
    if (event.spontaneous() || !hasImplicitInstance<MainWindow>())
        return;
    QWindow *owner = MainWindow::instance()->windowHandle();
    QWindow *handle = window.windowHandle();
    // Skipped when the main window shows itself or has no native window yet.
    if (owner && handle && owner != handle)
        handle->setTransientParent(owner);
}

} // namespace glyphnote::MainWindowOwner
