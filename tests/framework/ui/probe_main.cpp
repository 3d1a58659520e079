// A small program on the framework layer for tests that need real launches:
// it reports its events on stdout, one per line, and quits through its Quit
// menu item once it has received PROBE_QUIT_AFTER documents (or after 20 s).
#include <cstdio>

#include <QTimer>

#include "framework/ui/Application.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Window.h"

using namespace glyphnote;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class ProbeWindow : public Window
{
public:
    ProbeWindow()
    {
        addControlOpenHandler(content(), [] { say(QStringLiteral("control-open")); });
    }
    void Event_Open() override { say(QStringLiteral("window-open")); }
    void Event_Close() override { say(QStringLiteral("window-close")); }
};

class SplashWindow : public Window
{
public:
    void Event_Open() override { say(QStringLiteral("splash-open")); }
};

class ProbeApp : public Application
{
public:
    using Application::Application;
    MenuBar menus;
    int quitAfter = 0;
    int documents = 0;

    void Event_Open() override
    {
        say(QStringLiteral("app-open"));
        implicitInstance<SplashWindow>(); // made during the Open event: opens at once
        say(QStringLiteral("app-open-end"));
    }
    void Event_Close() override { say(QStringLiteral("app-close")); }
    void Event_OpenDocument(const FolderItemPtr &item) override
    {
        say(QStringLiteral("document ") + item->AbsolutePath());
        if (++documents >= quitAfter)
            QTimer::singleShot(0, this, [this] { menus.FindItem(QStringLiteral("FileQuit"))->action()->trigger(); });
    }
};

} // namespace

int main(int argc, char *argv[])
{
    ProbeApp app(argc, argv);
    app.setApplicationName(QStringLiteral("glyphnote-probe"));
    app.quitAfter = qEnvironmentVariableIntValue("PROBE_QUIT_AFTER");
    app.menus.Append(std::make_unique<MenuItem>(QStringLiteral("FileMenu"), QStringLiteral("&File")))
        ->Append(std::make_unique<QuitMenuItem>(QStringLiteral("FileQuit"), QStringLiteral("Quit")));
    app.setMenuBar(&app.menus);
    implicitInstance<ProbeWindow>()->setMenuBar(&app.menus);
    say(QStringLiteral("constructed"));
    QTimer::singleShot(20000, &app, [&app] { app.Quit(3); });
    const int code = app.run();
    say(QStringLiteral("exit %1").arg(code));
    return code;
}
