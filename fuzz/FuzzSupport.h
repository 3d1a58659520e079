// Helpers shared by the fuzz targets: failing loudly on a broken property, a
// private scratch folder per process, and the headless GUI application that
// font and picture code needs. Each target defines the two libFuzzer entry
// points; FuzzMain.cpp supplies main() when they build as plain runners.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace glyphnote::fuzz {

// Prints what broke and aborts, so libFuzzer records the input as a crash and
// the plain runner fails its test.
[[noreturn]] void fail(const char *what, const QString &detail = QString());

// Checks a property of the code under test.
inline void check(bool holds, const char *what, const QString &detail = QString())
{
    if (!holds)
        fail(what, detail);
}

// A folder private to this process, removed when it ends.
QString scratchFolder();

// Writes bytes to path, replacing it; fails the run when that is impossible.
void writeFile(const QString &path, const QByteArray &bytes);
// The file's bytes; an empty array for a missing file.
QByteArray readFile(const QString &path);

// A QGuiApplication on the offscreen platform, made once.
void ensureGuiApplication();

} // namespace glyphnote::fuzz
