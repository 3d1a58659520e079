#include "framework/ui/UserCancelled.h"

#include <optional>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "framework/ui/X11KeyWatch.h"

namespace glyphnote {

namespace {

// A press Qt dispatched that nobody has asked about yet.
bool g_cancelPressed = false;
// The window system's time of the newest input event Qt dispatched: a press
// the X watch finds at or before it has been dispatched already.
std::optional<std::uint32_t> g_lastDispatchedInput;
// The time of the newest press the X watch reported.
std::optional<std::uint32_t> g_lastReported;

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

void noteDispatched(std::uint32_t time)
{
    if (!g_lastDispatchedInput || X11KeyWatch::laterThan(time, *g_lastDispatchedInput))
        g_lastDispatchedInput = time;
}

class CancelKeyWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isInputEvent(event->type()))
            return QObject::eventFilter(watched, event);
        // One press reaches the filter several times (the window, then the
        // widgets up the parent chain); noting it again is harmless. A press
        // the X watch has reported already is not counted a second time.
        const auto time = std::uint32_t(static_cast<QInputEvent *>(event)->timestamp());
        if (event->type() == QEvent::KeyPress && isCancelChord(*static_cast<QKeyEvent *>(event))) {
            const bool reportedAlready = time != 0 && g_lastReported && !X11KeyWatch::laterThan(time, *g_lastReported);
            if (!reportedAlready)
                g_cancelPressed = true;
        }
        if (time != 0 && event->spontaneous())
            noteDispatched(time);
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
    // Waiting for input means nothing is at work that could still ask.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(app->thread()))
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, watch, [] { g_cancelPressed = false; });
}

bool UserCancelled()
{
    installCancelKeyWatch();
    bool pressed = g_cancelPressed;
    g_cancelPressed = false;
    if (const std::optional<std::uint32_t> press = X11KeyWatch::newestCancelPress(g_lastDispatchedInput)) {
        if (!g_lastReported || X11KeyWatch::laterThan(*press, *g_lastReported)) {
            g_lastReported = *press;
            pressed = true;
        }
    }
    return pressed;
}

} // namespace glyphnote
