// The application object: the program's one QApplication, carrying the events
// the program's App class overrides. It runs start-up in the order the windows
// rely on, hands documents between launches, catches exceptions that escape
// event handlers and owns the application-level menu handlers.
//
// run() = hand-over check, startUp(), the event loop, then Event_Close:
//  1. a launch that finds another one running hands it its document paths and
//     run() returns 0 without raising any event;
//  2. Event_Open runs; windows made before it (the main window) are shown at
//     once but their Open events are held and raised right after it, so their
//     controls' Open events come later; windows made during Event_Open (a
//     splash) open at once, above the main window;
//  3. documents named on the command line, then any that a later launch handed
//     over meanwhile, are raised as Event_OpenDocument;
//     until then the controls of the windows made before start-up take no
//     input (they take it again just before the documents open, so that a
//     document can focus a control), and until start-up has ended no menu
//     command but a quit is carried out (the others look disabled; the menu
//     bars stay live for the quit); then, once the windows start-up showed
//     are on screen, the first of them becomes the active window (through the
//     window manager), those windows raised above it again. A quit during
//     start-up ends it where it is: no document opens afterwards;
//  4. the event loop runs until Quit(); Event_Close runs once, when quitting.
// The program ends only through Quit(): closing the last window does not quit.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/ui/MenuHandlers.h"

namespace glyphnote {

class DocumentHandOver;
class MenuBar;
class Window;

class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // The application object; nullptr before it is made or after it is gone.
    static Application *instance();

    int run();
    // Start-up steps 2 and 3 of the class comment; runs once. run() calls it;
    // tests may call it on their own, with the documents to raise.
    void startUp(const QStringList &documents = QStringList());
    bool hasStartedUp() const { return m_state == State::Running; }
    // startUp() is at work: menu commands other than a quit are not carried out.
    bool isStartingUp() const { return m_startingUp; }
    // Quit() has begun: the windows are closing or closed.
    bool isQuitting() const { return m_quitting; }
    // Closes the open windows (front to back), raises Event_Close once, and ends
    // the event loop with exitCode. While a long operation is at work (see
    // LongOperation.h) it asks the operation to stop and quits once it has ended.
    void Quit(int exitCode = 0);

    // Events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // A document handed over by the system (command line or a later launch).
    virtual void Event_OpenDocument(const FolderItemPtr &item);
    // An exception that no handler caught. Return true when handled (the program
    // goes on); false shows the error and quits with exit code 1.
    virtual bool Event_UnhandledException(const std::exception &error);
    // Runs first in menu enabling, before the windows' Event_EnableMenuItems.
    virtual void Event_EnableMenuItems() {}

    // Lets pending events run for at most milliseconds (0: what is pending).
    void DoEvents(int milliseconds = 0);

    // The version, from the build's project version unless set.
    int MajorVersion() const { return m_major; }
    int MinorVersion() const { return m_minor; }
    int BugVersion() const { return m_bug; }
    // "major.minor.bug".
    QString ShortVersion() const;
    void setVersion(int major, int minor, int bug);

    // The running executable.
    FolderItemPtr ExecutableFile() const;

    // The application's menu bar (the model that windows show); not owned.
    void setMenuBar(MenuBar *model) { m_menuBar = model; }
    MenuBar *menuBarModel() const { return m_menuBar; }

    // Application-level menu handlers, offered after the windows' (see MenuDispatch.h).
    void AddMenuHandler(const QString &name, std::function<bool()> handler);
    bool offerMenuCommand(const QString &name);

    // The absolute paths of the documents named on the command line.
    QStringList commandLineDocuments() const;
    // The name under which launches find each other; the application name by default.
    void setInstanceName(const QString &name) { m_instanceName = name; }

    // Framework plumbing.
    bool notify(QObject *receiver, QEvent *event) override;
    void handleUnhandledException(const std::exception &error);
    bool holdsWindowOpens() const { return m_state == State::NotStarted; }
    void holdWindowOpen(Window *window);
    // Raises Event_OpenDocument for each path (held until start-up is done).
    void openDocuments(const QStringList &absolutePaths);

private:
    enum class State { NotStarted, Opening, Running };

    void raiseClose();
    void bringForward();
    void activateFirstWindow(const std::vector<QPointer<Window>> &windows);

    State m_state = State::NotStarted;
    bool m_quitting = false;
    bool m_startingUp = false;
    bool m_closeRaised = false;
    bool m_quitRequested = false;
    bool m_inUnhandled = false;
    int m_exitCode = 0;
    int m_major;
    int m_minor;
    int m_bug;
    QString m_instanceName;
    MenuBar *m_menuBar = nullptr;
    MenuHandlers m_menuHandlers;
    std::vector<QPointer<Window>> m_heldWindows;
    QStringList m_heldDocuments;
    DocumentHandOver *m_handOver = nullptr;
    MsgBoxHandler m_previousMsgBox;
};

} // namespace glyphnote
