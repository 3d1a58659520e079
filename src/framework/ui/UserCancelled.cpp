#include "framework/ui/UserCancelled.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace glyphnote {

namespace {

bool g_cancelPressed = false;

class CancelKeyWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press travels up the parent chain; noting it again is harmless.
        if (event->type() == QEvent::KeyPress && isCancelChord(*static_cast<QKeyEvent *>(event)))
            g_cancelPressed = true;
        return QObject::eventFilter(watched, event);
    }
};

QPointer<CancelKeyWatch> &installedWatch()
{
    static QPointer<CancelKeyWatch> watch;
    return watch;
}

} // namespace

bool isCancelChord(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_Period && modifiers == Qt::ControlModifier;
}

void installCancelKeyWatch()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installedWatch())
        return;
    auto *watch = new CancelKeyWatch(app);
    app->installEventFilter(watch);
    installedWatch() = watch;
}

bool UserCancelled()
{
    installCancelKeyWatch();
    const bool pressed = g_cancelPressed;
    g_cancelPressed = false;
    return pressed;
}

} // namespace glyphnote
