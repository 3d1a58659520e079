// Test helper for tst_crashlog and tst_readonlyinstall: arms the crash log the
// way a run does, then dies the way MODE says. The log goes to LOGFILE, or,
// with --default, where a run puts it for the application and user data
// folders given.
// Usage: crashlog_child LOGFILE MODE
//        crashlog_child --default APPLICATION-FOLDER USER-DATA-FOLDER MODE
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include <QString>

#include "engine/identify/CrashLog.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"

namespace {

volatile bool g_keepGoing = true;

int deeper(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (!g_keepGoing)
        return frame[0];
    return deeper(depth + 1) + frame[0];
}

void writeToProtectedPage()
{
    void *page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        std::abort();
    *static_cast<volatile int *>(page) = 1;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace glyphnote;
    const bool byDefault = argc == 5 && std::strcmp(argv[1], "--default") == 0;
    if (argc != 3 && !byDefault)
        return 2;
    if (byDefault) {
        setApplicationFolderForTesting(QString::fromLocal8Bit(argv[2]));
        setUserDataFolderForTesting(QString::fromLocal8Bit(argv[3]));
    }
    if (!CrashLog::install(byDefault ? nullptr : FolderItem::fromPath(QString::fromLocal8Bit(argv[1]))))
        return 3;
    const char *mode = argv[argc - 1];

    CrashLog::setCurrent(QStringLiteral("Times"), QStringLiteral("/pictures/earlier.png"), QStringLiteral("x"));
    CrashLog::setCurrent(QStringLiteral("Courier"), QStringLiteral("/pictures/letter A.png"), QStringLiteral("A"));
    if (std::strcmp(mode, "cleared") == 0) {
        CrashLog::clearCurrent();
        std::raise(SIGSEGV);
    } else if (std::strcmp(mode, "line-breaks") == 0) {
        CrashLog::setCurrent(QStringLiteral("Odd\nFamily"), QStringLiteral("/pictures/two\r\nlines.png"),
                             QStringLiteral("\n"));
        std::raise(SIGSEGV);
    } else if (std::strcmp(mode, "SIGSEGV") == 0) {
        std::raise(SIGSEGV);
    } else if (std::strcmp(mode, "protected-page") == 0) {
        writeToProtectedPage();
    } else if (std::strcmp(mode, "stack-overflow") == 0) {
        return deeper(0);
    } else if (std::strcmp(mode, "SIGBUS") == 0) {
        std::raise(SIGBUS);
    } else if (std::strcmp(mode, "SIGILL") == 0) {
        std::raise(SIGILL);
    } else if (std::strcmp(mode, "SIGFPE") == 0) {
        std::raise(SIGFPE);
    } else if (std::strcmp(mode, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(mode, "exit") == 0) {
        CrashLog::clearCurrent();
        return 0;
    }
    return 4; // still alive: the crash did not happen
}
