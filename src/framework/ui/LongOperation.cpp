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

// Hands the waiting work to the event loop; each piece checks again when it
// runs, since a new operation may have started before the loop got to it.
void releaseWaitingWork()
{
    std::vector<std::function<void()>> work = std::exchange(waitingWork(), {});
    QCoreApplication *app = QCoreApplication::instance();
    for (std::function<void()> &piece : work) {
        if (app)
            QTimer::singleShot(0, app, [piece = std::move(piece)] { LongOperation::whenNoneRunning(piece); });
    }
}

} // namespace

LongOperation::LongOperation(std::function<void()> requestStop)
    : m_requestStop(std::move(requestStop))
{
    operations().push_back(this);
}

LongOperation::~LongOperation()
{
    std::vector<LongOperation *> &list = operations();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty())
        releaseWaitingWork();
}

bool LongOperation::anyRunning()
{
    return !operations().empty();
}

void LongOperation::requestStopAll()
{
    const std::vector<LongOperation *> list = operations();
    for (LongOperation *operation : list) {
        if (operation->m_requestStop)
            runGuarded(operation->m_requestStop);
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
