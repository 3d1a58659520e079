// The application object: start-up steps of the Open event (preferences, splash,
// the weekly update check, the bad-font list, the picture file-type name), the
// deactivation of the font folder on Close, documents handed over by the system
// and the five application-level menu commands. One instance for the whole run,
// made by _NewAppInstance and reached through App::instance().
#pragma once

#include "framework/ui/Application.h"

namespace glyphnote {

class App : public Application
{
    Q_OBJECT

public:
    App(int &argc, char **argv);
    ~App() override;

    // The application object typed as App; nullptr when there is none.
    static App *instance();

    void Event_Close() override;
    bool Event_UnhandledException(const std::exception &error) override;
    void Event_Open() override;
    void Event_OpenDocument(const FolderItemPtr &item) override;

    // Menu commands; each returns false.
    bool _AppleAboutGlyphnote_Action();
    bool _appleCheckForUpdates_Action();
    bool _HelpGlyphnote_Action();
    bool _editpreferences_Action();
    bool _WindowTextPreview_Action();
};

// The manual beside the application.
inline constexpr char kManualFileName[] = "Manual 1.x.pdf";

// What Help says when the desktop has no application to open the manual with
// (none named for PDF files, or no launcher at all).
QString manualNotOpenedMessage(const QString &manualPath);

} // namespace glyphnote
