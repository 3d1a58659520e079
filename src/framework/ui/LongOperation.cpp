#include "framework/ui/LongOperation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "framework/ui/Dispatch.h"

namespace glyphnote {

namespace {

// Operations at work, innermost last (a run can start inside another's event pass).
std::vector<LongOperation *> &operations()
{
    static std::vector<LongOperation *> list;
    return list;
}

std::vector<std::function<void()>> &waitingWork()
{
    static std::vector<std::function<void()>> list;
    return list;
}

// Pieces of waiting work handed to the event loop that have not run yet.
int g_workOnItsWay = 0;
// A stop asked of every operation that still holds for new ones.
bool g_stopPending = false;

// The stop asked of every operation is over once nothing is at work
// and nothing waits for that any more.
void settleStop()
{
    if (operations().empty() && waitingWork().empty() && g_workOnItsWay == 0)
        g_stopPending = false;
}

// Hands the waiting work to the event loop; each piece checks again when it
// runs, since a new operation may have started before the loop got to it.
void releaseWaitingWork()
{
    std::vector<std::function<void()>> work = std::exchange(waitingWork(), {});
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    for (std::function<void()> &piece : work) {
        ++g_workOnItsWay;
        QTimer::singleShot(0, app, [piece = std::move(piece)] {
            --g_workOnItsWay;
            LongOperation::whenNoneRunning(piece);
            settleStop();
        });
    }
}

} // namespace

LongOperation::LongOperation(std::function<void()> requestStop)
    : m_requestStop(std::move(requestStop))
{
    operations().push_back(this);
    if (g_stopPending)
        this->requestStop();
}

LongOperation::~LongOperation()
{
    std::vector<LongOperation *> &list = operations();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty()) {
        releaseWaitingWork();
        settleStop();
    }
}

void LongOperation::requestStop()
{
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    if (m_requestStop)
        runGuarded(m_requestStop);
}

bool LongOperation::anyRunning()
{
    return !operations().empty();
}

void LongOperation::requestStopAll()
{
    if (operations().empty())
        return;
    g_stopPending = true;
    const std::vector<LongOperation *> list = operations();
    for (LongOperation *operation : list) {
        // One that ended under an earlier one's stop request is gone.
        if (std::find(operations().begin(), operations().end(), operation) != operations().end())
            operation->requestStop();
    }
}

void LongOperation::whenNoneRunning(std::function<void()> work)
{
    if (!work)
        return;
    if (anyRunning()) {
        waitingWork().push_back(std::move(work));
        return;
    }
    runGuarded(work);
}

} // namespace glyphnote
