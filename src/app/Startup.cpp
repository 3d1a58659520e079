/*
 * Runs the program. _Main records the arguments, runs _Startup's five steps in a fixed order,
 * hands control to the application's run and always ends with finalizeProgram. Each step depends
 * on the one before: the menu bar is attached when the application object is made, the menu
 * handlers need that object, and the main window comes last. finalizeProgram tears down the
 * module-level state, then the windows, the menu bar and the application, in that order.
 */
#include "app/Startup.h"

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QEvent>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/PluginEntrypoints.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/MyATSFontNotificationMBS.h"
#include "engine/window/ProgWin.h"
#include "framework/core/Date.h"
#include "framework/services/PrinterSetup.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/Window.h"
#include "ui/MainWindow.h"

namespace glyphnote {

namespace {

// Pointers to the caller's argc and argv; they must outlive g_app.
int *g_argc = nullptr;
char **g_argv = nullptr;
std::unique_ptr<App> g_app;
std::function<void(const char *)> g_stepObserver;

void runStep(const char *name, void (*step)())
{
    step();
    if (g_stepObserver)
        g_stepObserver(name);
}

} // namespace

void setStartupStepObserver(std::function<void(const char *step)> observer)
{
    g_stepObserver = std::move(observer);
}

void setProgramArguments(int &argc, char **argv)
{
    g_argc = &argc;
    g_argv = argv;
}

int _Main(int &argc, char **argv)
{
    setProgramArguments(argc, argv);
    // Empties the font lists before start-up, so a second _Main in the same process starts with
    // none.
    Fonts::fontlist.clear();
    Fonts::badfonts.clear();
    int exitCode = 0;
    try {
        _Startup();
        exitCode = g_app->run();
    } catch (const std::exception &error) {
        // Start-up itself failed: the framework's unhandled-exception routine.
        if (g_app)
            g_app->handleUnhandledException(error);
        else
            reportUnhandledException(error);
        // An exception derived from std::exception, in start-up or in the run, gives exit code 1;
        // finalization still runs after it.
        exitCode = 1;
    }
    finalizeProgram();
    return exitCode;
}

int _Startup()
{
    runStep("_InitPluginEntrypoints", _InitPluginEntrypoints);
    runStep("_InitFileTypes", _InitFileTypes);
    runStep("_NewAppInstance", _NewAppInstance);
    runStep("_ApplicationAddMenuHandlers", _ApplicationAddMenuHandlers);
    runStep("_MakeDefaultView", _MakeDefaultView);
    return 0;
}

void _InitPluginEntrypoints()
{
    PluginEntrypoints::bindAll();
}

void _InitFileTypes()
{
    FileTypes::_Initialize();
}

void _NewAppInstance()
{
    // Statics, so the fallback arguments outlive the application object that keeps a reference to
    // noArgc.
    static int noArgc = 1;
    static char programName[] = "Glyphnote";
    static char *noArgv[] = {programName, nullptr};
    if (!g_argc)
        setProgramArguments(noArgc, noArgv);
    g_app = std::make_unique<App>(*g_argc, g_argv);
    // The menu bar is built here, on the first call of instance(), before any menu handler is
    // added.
    g_app->setMenuBar(MenuBar1::instance());
}

void _ApplicationAddMenuHandlers()
{
    App *app = g_app.get();
    // Each handler captures the raw application pointer; g_app is reset only in finalizeProgram,
    // after the event loop.
    app->AddMenuHandler(QStringLiteral("AppleAboutGlyphnote"), [app] { return app->_AppleAboutGlyphnote_Action(); });
    app->AddMenuHandler(QStringLiteral("appleCheckForUpdates"), [app] { return app->_appleCheckForUpdates_Action(); });
    app->AddMenuHandler(QStringLiteral("HelpGlyphnote"), [app] { return app->_HelpGlyphnote_Action(); });
    app->AddMenuHandler(QStringLiteral("editpreferences"), [app] { return app->_editpreferences_Action(); });
    app->AddMenuHandler(QStringLiteral("WindowTextPreview"), [app] { return app->_WindowTextPreview_Action(); });
}

void _MakeDefaultView()
{
    MainWindow::instance();
}

void finalizeProgram()
{
    // Module-level objects go first, while the application still exists; the pointers FileTypes
    // held become nullptr.
    FileTypes::release();
    AppGlobals::gPicTypes.clear();
    AppGlobals::gFontFolder.reset();
    AppGlobals::gLastUpdateCheck.reset();
    AppGlobals::ps.reset();
    AppGlobals::gSampleCustomText.clear();
    // Ends the subscription to font-change notices.
    AppGlobals::myATS.reset();
    Fonts::fontlist.clear();
    Fonts::badfonts.clear();
    Fonts::lastfile.clear();
    Fonts::lastletter.clear();
    ProgWin::S1.clear();
    ProgWin::S2.clear();
    // Closed windows delete themselves from the event loop, which has ended:
    // delete them now, then the menu bar they showed, then the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A launch that handed its documents to a running one never opened its
    // main window: it is still listed and goes the same way.
    while (Window *window = Window::WindowAt(0))
        delete window;
    MenuBar1::release();
    g_app.reset();
}

} // namespace glyphnote
