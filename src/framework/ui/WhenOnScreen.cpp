/*
 * Runs work once every given window is settled, or when a time limit runs out, whichever comes
 * first. A window is settled when it is deleted, hidden, or has an exposed native window.
 * whenOnScreen runs the work at once when all are settled. Otherwise an OnScreenWatch filters
 * Expose and Hide events on the native windows and rechecks after each. When the check passes, it
 * deletes itself and runs the work through runGuarded.
 */
#include "framework/ui/WhenOnScreen.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "framework/ui/Dispatch.h"

namespace glyphnote {

namespace {

bool settled(const QPointer<QWidget> &window)
{
    // A deleted window counts as settled, so a closed window never holds the work back.
    return !window || !window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed());
}

// Watches the windows' native windows for exposure and hiding; runs the work
// once, then deletes itself.
class OnScreenWatch : public QObject
{
public:
    OnScreenWatch(std::vector<QPointer<QWidget>> windows, int limitMilliseconds, std::function<void()> work)
        : m_windows(std::move(windows))
        , m_work(std::move(work))
    {
        for (const QPointer<QWidget> &window : m_windows) {
            if (window && window->windowHandle())
                window->windowHandle()->installEventFilter(this);
        }
        m_limit.setSingleShot(true);
        // The limit runs the work even if a window never gets exposed.
        connect(&m_limit, &QTimer::timeout, this, [this] { finish(); });
        m_limit.start(limitMilliseconds);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Hide) {
            // After the window has handled it: its exposure is up to date then.
            QTimer::singleShot(0, this, [this] {
                if (std::all_of(m_windows.begin(), m_windows.end(), settled))
                    finish();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (!m_work)
            return;
        // Clearing m_work first makes any later finish, from the timer or a filter, return at
        // once.
        const std::function<void()> work = std::exchange(m_work, nullptr);
        deleteLater();
        runGuarded(work);
    }

    std::vector<QPointer<QWidget>> m_windows;
    std::function<void()> m_work;
    QTimer m_limit;
};

} // namespace

void whenOnScreen(const std::vector<QPointer<QWidget>> &windows, int limitMilliseconds, std::function<void()> work)
{
    if (!work)
        return;
    if (std::all_of(windows.begin(), windows.end(), settled)) {
        runGuarded(work);
        return;
    }
    new OnScreenWatch(windows, limitMilliseconds, std::move(work));
}

} // namespace glyphnote
