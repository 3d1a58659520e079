// Program start and finish, in the order the first window relies on: plug-in
// entry points, file types, the application object with its menu bar, its menu
// handlers, the main window; then the framework's run (Open event, documents,
// event loop, Close event) and the release of the module-level objects.
#pragma once

#include <functional>

namespace glyphnote {

// The program: start-up, the event loop, finalisation. Returns the exit code.
int _Main(int &argc, char **argv);
// The start-up routine; needs the arguments given to setProgramArguments. Returns 0.
int _Startup();
void _InitPluginEntrypoints();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();

// The command line the application object is made with (kept by reference, as
// QApplication requires); _Main sets it, tests set it before _Startup.
void setProgramArguments(int &argc, char **argv);
// Releases the module-level objects and texts and the application object.
void finalizeProgram();

// Called with each step's name right after _Startup has run it, so a test can
// see the order and what held between the steps (nullptr: no observer).
void setStartupStepObserver(std::function<void(const char *step)> observer);

} // namespace glyphnote
