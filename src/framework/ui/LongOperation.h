// A long operation that lets events through while it works (the identification
// run) registers itself for its lifetime with a LongOperation on its stack.
// What the user asks for meanwhile and must not happen under it waits for its
// end: a quit asks every operation at work to stop and follows once the last
// has ended; other work (unloading fonts the operation uses) is queued the same
// way. Queued work runs from the event loop, after the operation's caller has
// returned. A stop asked of every operation holds until the work waiting for
// their end has run: an operation that starts before then is stopped at once,
// so a quit is not lost to a run begun just before it. UI thread only.
#pragma once

#include <functional>

namespace glyphnote {

class LongOperation
{
public:
    // requestStop asks the operation to stop at its next safe point; it is
    // called at most once.
    explicit LongOperation(std::function<void()> requestStop);
    ~LongOperation();
    LongOperation(const LongOperation &) = delete;
    LongOperation &operator=(const LongOperation &) = delete;

    // A stop was asked of this operation. It stays asked: no step of the
    // operation clears it.
    bool stopRequested() const { return m_stopRequested; }

    static bool anyRunning();
    // Asks every operation at work to stop, and every one that starts before
    // the work then waiting for their end has run.
    static void requestStopAll();
    // Runs work now when no operation is at work; otherwise once none is.
    static void whenNoneRunning(std::function<void()> work);

private:
    void requestStop();

    std::function<void()> m_requestStop;
    bool m_stopRequested = false;
};

} // namespace glyphnote
