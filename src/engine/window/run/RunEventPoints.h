// When the identification run lets pending events through: before every 30th
// family, and besides whenever a quarter of a second has passed since the last
// time, between families and between the codes of one family in symbol mode.
// So a command (quit, a new picture, a hand-over, moving a window) is acted on
// within about a quarter of a second, however long one family takes, while a
// fast run still pays for event processing only now and then.
#pragma once

#include <QElapsedTimer>

namespace glyphnote {

class RunEventPoints
{
public:
    RunEventPoints() { m_sinceLast.start(); }

    // Before family i (counted from 0).
    bool dueBeforeFamily(int i) const { return i % 30 == 0 || intervalPassed(); }
    // Between two codes of one family.
    bool dueWithinFamily() const { return intervalPassed(); }
    // Events were just let through.
    void passed() { m_sinceLast.restart(); }

    static constexpr int kDefaultIntervalMs = 250;
    // Tests: 0 lets events through between every two codes.
    static void setIntervalMs(int milliseconds);
    static int intervalMs();

private:
    bool intervalPassed() const;

    QElapsedTimer m_sinceLast;
};

} // namespace glyphnote
