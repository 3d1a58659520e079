// Control locks: a control keeps its distance to the window edges it is locked
// to while the window's content area changes size. Locked to left and right it
// stretches with the width, to top and bottom with the height; locked to the
// right (or bottom) only, it moves with that edge. The arithmetic is a free
// function on plain values; ControlAnchors applies it to a window's controls.
#pragma once

#include <vector>

#include <QFlags>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace glyphnote {

enum class Lock : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Locks, Lock)
Q_DECLARE_OPERATORS_FOR_FLAGS(Locks)

// The rectangle of a control with these locks after its container grew by delta
// (negative components: it shrank). Not clamped: a width may fall below zero.
QRect anchoredRect(const QRect &rect, const QSize &delta, Locks locks);

// The locked controls of one container. The container's owner calls
// containerResized() on every size change. A control that code has moved or
// resized since the last pass is taken from where the code put it.
class ControlAnchors
{
public:
    void lock(QWidget *control, Locks locks);
    void containerResized(const QSize &oldSize, const QSize &newSize);

private:
    struct Entry
    {
        QPointer<QWidget> control;
        Locks locks;
        QRect virtualRect; // unclamped, so shrinking and growing back restores sizes
        QRect appliedRect; // what the last pass set
    };
    std::vector<Entry> m_entries;
};

} // namespace glyphnote
