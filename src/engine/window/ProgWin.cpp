/*
 * Shows the engine's progress in the main window's status label and progress bar, reached through
 * MainWindow::instance. The setters repaint at once, so changes appear while the caller holds the
 * thread.
 */
#include "engine/window/ProgWin.h"

#include <QLabel>
#include <QProgressBar>

#include "ui/MainWindow.h"

namespace glyphnote::ProgWin {

QString statusText(const QString &s1, const QString &s2)
{
    // Example: statusText("Loading Fonts...", "") gives "Loading Fonts...\n".
    return s1 + QLatin1Char('\n') + s2;
}

void setStatus(const QString &s)
{
    MainWindow *w = MainWindow::instance();
    if (!w->isVisible())
        return;
    S1 = s;
    w->statustext->setText(statusText(S1, S2));
    w->statustext->repaint();
}

void setValue(std::int32_t value, std::int32_t maximum)
{
    MainWindow *w = MainWindow::instance();
    if (!w->isVisible())
        return;
    if (maximum > -1)
        w->ProgressBar1->setMaximum(maximum);
    w->ProgressBar1->setValue(value);
    w->ProgressBar1->repaint();
}

void Show()
{
    MainWindow::instance()->ProgressBar1->show();
}

void Close()
{
    MainWindow::instance()->ProgressBar1->hide();
}

} // namespace glyphnote::ProgWin
