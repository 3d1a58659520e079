/*
 * Works out how a locked control's rectangle follows a resized container, keeping an unclamped
 * rectangle for each control so that sizes come back after shrinking below zero.
 */
#include "framework/ui/Anchoring.h"

#include <algorithm>

#include <QWidget>

namespace glyphnote {

QRect anchoredRect(const QRect &rect, const QSize &delta, Locks locks)
{
    int left = rect.x();
    int top = rect.y();
    int width = rect.width();
    int height = rect.height();
    // With both left and right locks, a 100-wide control and a delta of +30 give a width of 130;
    // with the right lock only, it moves 30 instead.
    if (locks.testFlag(Lock::Right)) {
        if (locks.testFlag(Lock::Left))
            width += delta.width();
        else
            left += delta.width();
    }
    if (locks.testFlag(Lock::Bottom)) {
        if (locks.testFlag(Lock::Top))
            height += delta.height();
        else
            top += delta.height();
    }
    return QRect(left, top, width, height);
}

void ControlAnchors::lock(QWidget *control, Locks locks)
{
    if (!control)
        return;
    for (Entry &entry : m_entries) {
        if (entry.control == control) {
            entry.locks = locks;
            // Locking again drops any earlier unclamped size.
            entry.virtualRect = entry.appliedRect = control->geometry();
            return;
        }
    }
    m_entries.push_back(Entry{control, locks, control->geometry(), control->geometry()});
}

void ControlAnchors::containerResized(const QSize &oldSize, const QSize &newSize)
{
    const QSize delta = newSize - oldSize;
    if (delta.isNull())
        return;
    std::erase_if(m_entries, [](const Entry &entry) { return entry.control.isNull(); });
    for (Entry &entry : m_entries) {
        // A geometry that differs from the last applied one was set by other code, so it becomes
        // the new base.
        if (entry.control->geometry() != entry.appliedRect)
            entry.virtualRect = entry.control->geometry();
        entry.virtualRect = anchoredRect(entry.virtualRect, delta, entry.locks);
        const QRect &r = entry.virtualRect;
        // Only the applied size is clamped: a virtual width of -20 stays, so growing by 50 later
        // gives 30.
        entry.control->setGeometry(r.x(), r.y(), std::max(0, r.width()), std::max(0, r.height()));
        entry.appliedRect = entry.control->geometry();
    }
}

} // namespace glyphnote
