// A timer control: Mode 0 off, 1 fire once, 2 fire repeatedly, every Period
// milliseconds. Its Action runs inside the guarded dispatch, so an exception
// from it reaches the application's unhandled-exception event. Usually owned
// by its window (QObject parent), so it stops when the window goes.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

namespace glyphnote {

class Timer : public QObject
{
public:
    enum Mode : int { kModeOff = 0, kModeSingle = 1, kModeMultiple = 2 };

    explicit Timer(QObject *parent = nullptr);

    int Mode() const { return m_mode; }
    // Arms or stops the timer; a mode outside 0 to 2 counts as off. Setting the
    // mode it already runs in leaves it running undisturbed.
    void setMode(int mode);
    int Period() const { return m_period; }
    // In milliseconds, 0 or more; a running timer starts its period again.
    void setPeriod(int milliseconds);
    // Starts the current period again without changing the mode.
    void Reset();
    void setAction(std::function<void()> action) { m_action = std::move(action); }

private:
    void fire();
    void restart();

    QTimer m_timer;
    int m_mode = kModeOff;
    int m_period = 1000;
    std::function<void()> m_action;
};

} // namespace glyphnote
