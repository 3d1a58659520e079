/*
 * Prepares, outside any signal, everything the fatal-signal handler needs: a fixed path buffer and
 * two fixed record buffers of three newline-ended fields. install copies the path and installs the
 * handlers. setCurrent fills the unused record and publishes its index through an atomic, and
 * clearCurrent withdraws it. The handler writes the published record with plain system calls only.
 */
#include "engine/identify/CrashLog.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "engine/identify/CrashFiles.h"
#include "engine/identify/Fonts.h"
#include "framework/core/FolderItem.h"

namespace glyphnote::CrashLog {

namespace {

constexpr std::size_t kFieldBytes = 4096;
// Three fields of at most 4096 bytes, each with its line feed: 3 x 4097 = 12291 bytes, the most
// putField calls can write.
constexpr std::size_t kRecordBytes = 3 * (kFieldBytes + 1);
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct Record
{
    char text[kRecordBytes];
    std::size_t length;
};

// Two records: setCurrent fills the one the handler is not looking at, then
// switches, so the handler always sees a whole record.
Record g_records[2];
std::atomic<int> g_current{-1}; // the armed record, -1 for none
char g_path[PATH_MAX];
std::atomic<bool> g_pathSet{false};
bool g_installed = false;
alignas(16) char g_handlerStack[64 * 1024];

// Being lock-free is what makes loading it inside a signal handler well defined.
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads this atomic");

void onFatalSignal(int signalNumber)
{
    const int current = g_current.load(std::memory_order_acquire);
    if (current >= 0 && g_pathSet.load(std::memory_order_acquire)) {
        // O_TRUNC leaves only this crash's record in the log.
        const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const Record &record = g_records[current];
            std::size_t written = 0;
            // write may take fewer bytes than asked, so the loop goes on from where it stopped and
            // gives up on an error or zero.
            while (written < record.length) {
                const ssize_t n = ::write(fd, record.text + written, record.length - written);
                if (n <= 0)
                    break;
                written += std::size_t(n);
            }
            ::close(fd);
        }
    }
    // The default action ends the process once this handler returns.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    ::raise(signalNumber);
}

// Copies text as UTF-8 into out (at most kFieldBytes, never half a character),
// line breaks as spaces, and ends it with a line feed. Returns the bytes used.
std::size_t putField(char *out, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\n', ' ').replace('\r', ' ');
    std::size_t length = std::min<std::size_t>(std::size_t(bytes.size()), kFieldBytes);
    if (length < std::size_t(bytes.size())) {
        // A UTF-8 continuation byte has the bits 10xxxxxx. A three-byte character at bytes 4095 to
        // 4097 gives length 4095.
        while (length > 0 && (quint8(bytes[qsizetype(length)]) & 0xC0) == 0x80)
            --length; // back to the start of the character that did not fit
    }
    std::memcpy(out, bytes.constData(), length);
    out[length] = '\n';
    return length + 1;
}

void installHandlers()
{
    stack_t current = {};
    // An alternate stack that is already enabled is kept; ours goes in only when none is.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own = {};
        own.ss_sp = g_handlerStack;
        own.ss_size = sizeof g_handlerStack;
        ::sigaltstack(&own, nullptr);
    }
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (const int signalNumber : kFatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

bool install(const FolderItemPtr &logFile)
{
    const FolderItemPtr file = logFile ? logFile : CrashFiles::toWrite(Fonts::kCrashLogFileName);
    const QByteArray path = QFile::encodeName(file->AbsolutePath());
    // Kept false while g_path changes, so the handler never opens a half-copied path.
    g_pathSet.store(false, std::memory_order_release);
    // g_path needs room for the terminating zero. An empty or too long path leaves g_pathSet
    // false, so the handler writes nothing.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof g_path)
        return false;
    // The +1 copies the zero byte that ends QByteArray's data.
    std::memcpy(g_path, path.constData(), std::size_t(path.size()) + 1);
    g_pathSet.store(true, std::memory_order_release);
    // The handlers go in once; a later install only changes the path.
    if (!g_installed) {
        installHandlers();
        g_installed = true;
    }
    return true;
}

void setCurrent(const QString &family, const QString &pictureFile, const QString &character)
{
    // Fills the record that is not armed: after 0 comes 1, after 1 or none comes 0. The release
    // store publishes it only once it is complete.
    const int next = g_current.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    Record &record = g_records[next];
    std::size_t length = putField(record.text, family);
    length += putField(record.text + length, pictureFile);
    length += putField(record.text + length, character);
    record.length = length;
    g_current.store(next, std::memory_order_release);
}

void clearCurrent()
{
    g_current.store(-1, std::memory_order_release);
}

QByteArray armedRecord()
{
    const int current = g_current.load(std::memory_order_acquire);
    if (current < 0)
        return QByteArray();
    return QByteArray(g_records[current].text, qsizetype(g_records[current].length));
}

} // namespace glyphnote::CrashLog
