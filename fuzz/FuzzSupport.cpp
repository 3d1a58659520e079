/*
 * Implements the shared fuzz helpers. fail prints what broke and aborts, and writeFile and
 * scratchFolder send their own failures through it, so a broken scratch setup shows as a crash,
 * not a silent pass. scratchFolder and ensureGuiApplication keep function-local statics, so each
 * makes its folder or application once per process, on its first call.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace glyphnote::fuzz {

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(detail.left(2000)));
    std::fflush(stderr);
    std::abort();
}

QString scratchFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        fail("cannot make a scratch folder", folder.errorString());
    return folder.path();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ensureGuiApplication()
{
    // Never destroyed: at exit Qt's own globals may already be gone, and the
    // application's destructor would reach into them.
    static QGuiApplication *app = nullptr;
    if (app)
        return;
    // The platform is chosen when QGuiApplication is constructed, so it must be set before the
    // constructor runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "glyphnote-fuzz";
    static char *argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

} // namespace glyphnote::fuzz
