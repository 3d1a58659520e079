#include "framework/ui/TerminationSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "framework/ui/Application.h"

namespace glyphnote::TerminationSignals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

int g_pipe[2] = {-1, -1}; // read end, write end
int g_handled = 0;

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request: nothing is lost when this fails.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void takeRequests()
{
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    ++g_handled;
    if (Application *app = Application::instance())
        app->Quit(0);
    else
        QCoreApplication::exit(0);
}

// Watches the pipe from the event loop of the application object being made.
void watchPipe()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || g_pipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] { takeRequests(); });
}

} // namespace

void quitOnTermination()
{
    if (g_pipe[0] >= 0)
        return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the signals keep their default action
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
    // Called now when the application object exists, else when it is made.
    qAddPreRoutine(watchPipe);
}

int requestsHandled()
{
    return g_handled;
}

} // namespace glyphnote::TerminationSignals
