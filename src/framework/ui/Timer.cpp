/*
 * Wraps a precise QTimer: setMode and setPeriod store their value and restart it as a single-shot
 * or repeating timer, and each timeout runs the stored action through runGuarded.
 */
#include "framework/ui/Timer.h"

#include <algorithm>

#include "framework/ui/Dispatch.h"

namespace glyphnote {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(int mode)
{
    if (mode < kModeOff || mode > kModeMultiple)
        mode = kModeOff;
    // After a single shot fires, fire sets the mode off, so setting single again restarts it.
    if (mode == m_mode && (mode == kModeOff || m_timer.isActive()))
        return;
    m_mode = mode;
    restart();
}

void Timer::setPeriod(int milliseconds)
{
    m_period = std::max(0, milliseconds);
    if (m_timer.isActive())
        restart();
}

void Timer::Reset()
{
    restart();
}

void Timer::restart()
{
    m_timer.stop();
    if (m_mode == kModeOff)
        return;
    m_timer.setSingleShot(m_mode == kModeSingle);
    m_timer.start(m_period);
}

void Timer::fire()
{
    // A fired single shot reads as off before its action runs.
    if (m_mode == kModeSingle)
        m_mode = kModeOff;
    // A copy: the action may replace itself while it runs.
    if (const std::function<void()> action = m_action)
        runGuarded(action);
}

} // namespace glyphnote
