// glyphnote-bench: measures the engine. Modes: primitives, identify, speed,
// runs (whole identification runs through the main window).
#include <cstdio>
#include <cstring>

#include <QGuiApplication>
#include <QStringList>

#include "BenchModes.h"

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Render every glyph the same way every time, as the program does.
    qputenv("QT_NO_FT_CACHE", QByteArray("1"));
    // Whole runs need the program's windows, so a widget application of their own.
    if (argc > 1 && std::strcmp(argv[1], "runs") == 0)
        return glyphnote::bench::runRuns(argc, argv);
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (mode == QLatin1String("primitives"))
        return glyphnote::bench::runPrimitives(args);
    if (mode == QLatin1String("identify"))
        return glyphnote::bench::runIdentify(args);
    if (mode == QLatin1String("speed"))
        return glyphnote::bench::runSpeed(args);
    std::fprintf(stderr, "usage: glyphnote-bench primitives | identify --manifest FILE [--auto-reduce] | speed [--size WxH] | runs [--count N]\n");
    return 2;
}
