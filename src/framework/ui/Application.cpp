#include "framework/ui/Application.h"

#include <algorithm>

#include <QDir>

#include "framework/core/Events.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/Beep.h"
#include "framework/ui/DialogHost.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/DocumentHandOver.h"
#include "framework/ui/LongOperation.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/UserCancelled.h"
#include "framework/ui/WhenOnScreen.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowActivation.h"

namespace glyphnote {

namespace {
Application *g_application = nullptr;
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_major(GLYPHNOTE_VERSION_MAJOR)
    , m_minor(GLYPHNOTE_VERSION_MINOR)
    , m_bug(GLYPHNOTE_VERSION_PATCH)
{
    g_application = this;
    setQuitOnLastWindowClosed(false);
    installCancelKeyWatch();
    m_previousMsgBox = setMsgBoxHandler([this](const QString &text, int buttons, const QString &title) {
        const int answer = DialogHost::current().msgBox(text, buttons, title);
        // A box ended by a quit reads as closed; the user gave no answer.
        return m_quitting ? int(kAnswerNone) : answer;
    });
}

Application::~Application()
{
    setMsgBoxHandler(std::move(m_previousMsgBox));
    g_application = nullptr;
}

Application *Application::instance()
{
    return g_application;
}

int Application::run()
{
    const QStringList documents = commandLineDocuments();
    const QString serverPath = DocumentHandOver::serverPathFor(
        m_instanceName.isEmpty() ? applicationName() : m_instanceName);
    if (DocumentHandOver::handOver(serverPath, documents))
        return 0;
    m_handOver = new DocumentHandOver(this);
    const auto received = [this](const QStringList &paths) {
        if (paths.isEmpty())
            bringForward(); // a later launch without documents
        else
            openDocuments(paths);
    };
    if (!m_handOver->listen(serverPath, received))
        qWarning("Documents from later launches cannot be received at %s", qPrintable(serverPath));
    startUp(documents);
    if (!m_quitRequested)
        m_exitCode = exec();
    raiseClose();
    return m_exitCode;
}

void Application::startUp(const QStringList &documents)
{
    if (m_state != State::NotStarted)
        return;
    m_state = State::Opening;
    m_startingUp = true;
    if (m_menuBar)
        m_menuBar->setCommandsHeld(true);
    // The windows made before start-up are on screen already, but their
    // controls take no input until start-up has read what they need. Their menu
    // bars stay live, so that a quit can be chosen; the other commands are held.
    const std::vector<QPointer<Window>> held = std::move(m_heldWindows);
    m_heldWindows.clear();
    for (const QPointer<Window> &window : held) {
        if (window)
            window->content()->setEnabled(false);
    }
    runGuarded([this] { Event_Open(); });
    m_state = State::Running;
    for (const QPointer<Window> &window : held) {
        if (window)
            window->raiseOpenEvents();
    }
    // Enabled before the documents open: opening one gives a control the
    // focus (the character field with its proposed letter), which a disabled
    // window does not take. Commands still wait for the end of start-up.
    for (const QPointer<Window> &window : held) {
        if (window)
            window->content()->setEnabled(true);
    }
    QStringList pending = documents + m_heldDocuments;
    m_heldDocuments.clear();
    if (!m_quitting)
        openDocuments(pending);
    m_startingUp = false;
    if (m_menuBar)
        m_menuBar->setCommandsHeld(false);
    if (!m_quitting)
        activateFirstWindow(held);
}

void Application::activateFirstWindow(const std::vector<QPointer<Window>> &windows)
{
    const auto first = std::find_if(windows.begin(), windows.end(), [](const QPointer<Window> &window) {
        return window && !window->isReleased() && window->isVisible();
    });
    if (first == windows.end())
        return;
    const QPointer<Window> main = first->data();
    // The windows that start-up opened (a splash still counting down, the
    // update window) stay in front: activating the main window may raise it,
    // so they are raised again, back to front (windows it owns stand above
    // it anyway). They are the windows not made before start-up, whatever
    // their place in the window list: the window manager may have given the
    // main window the focus meanwhile (when a message box asked over it
    // closed), which put it first in that list though it still stood below them.
    std::vector<QPointer<Window>> inFront;
    std::vector<QPointer<QWidget>> shownDuringStartUp;
    for (int i = 0; i < Window::WindowCount(); ++i) {
        Window *window = Window::WindowAt(i);
        const bool madeBefore = std::any_of(windows.begin(), windows.end(),
                                            [window](const QPointer<Window> &held) { return held == window; });
        if (!madeBefore) {
            inFront.emplace_back(window);
            shownDuringStartUp.emplace_back(window);
        }
    }
    // Once those windows are on screen: one that is not yet would send its
    // own activation when the window system maps it, and take the focus back.
    // The window manager activates the main window: Qt would set the focus
    // itself when a window that the main window owns has it, which the X
    // server may refuse.
    constexpr int kLongestWaitMilliseconds = 2000;
    whenOnScreen(shownDuringStartUp, kLongestWaitMilliseconds, [this, main, inFront] {
        if (!main || main->isReleased() || !main->isVisible() || m_quitting)
            return;
        activateThroughWindowManager(main);
        for (auto it = inFront.rbegin(); it != inFront.rend(); ++it) {
            if (*it && (*it)->isVisible())
                (*it)->raise();
        }
    });
}

void Application::Quit(int exitCode)
{
    if (m_quitting)
        return;
    // A long operation at work (the identification run) is asked to stop, and
    // the quit follows once it has ended: nothing is closed or unloaded under it.
    if (LongOperation::anyRunning()) {
        LongOperation::requestStopAll();
        LongOperation::whenNoneRunning([this, exitCode] { Quit(exitCode); });
        return;
    }
    m_quitting = true;
    m_exitCode = exitCode;
    // A copy: each window leaves the list as it closes.
    std::vector<QPointer<Window>> windows;
    for (int i = 0; i < Window::WindowCount(); ++i)
        windows.emplace_back(Window::WindowAt(i));
    for (const QPointer<Window> &window : windows) {
        if (window && !window->isReleased())
            window->Close();
    }
    raiseClose();
    m_quitRequested = true;
    exit(exitCode);
}

void Application::raiseClose()
{
    if (m_closeRaised)
        return;
    m_closeRaised = true;
    runGuarded([this] { Event_Close(); });
}

void Application::Event_OpenDocument(const FolderItemPtr &)
{
}

bool Application::Event_UnhandledException(const std::exception &)
{
    return false;
}

void Application::DoEvents(int milliseconds)
{
    glyphnote::DoEvents(milliseconds);
}

QString Application::ShortVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_bug);
}

void Application::setVersion(int major, int minor, int bug)
{
    m_major = major;
    m_minor = minor;
    m_bug = bug;
}

FolderItemPtr Application::ExecutableFile() const
{
    return SpecialFolder::ExecutableFile();
}

void Application::AddMenuHandler(const QString &name, std::function<bool()> handler)
{
    m_menuHandlers.add(name, std::move(handler));
}

bool Application::offerMenuCommand(const QString &name)
{
    return m_menuHandlers.offer(name);
}

QStringList Application::commandLineDocuments() const
{
    QStringList documents;
    const QStringList args = arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (!args[i].isEmpty())
            documents.append(QDir::cleanPath(QDir::current().absoluteFilePath(args[i])));
    }
    return documents;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleUnhandledException(error);
    } catch (...) {
        handleUnhandledException(RuntimeException("unknown exception"));
    }
    return false;
}

void Application::handleUnhandledException(const std::exception &error)
{
    if (m_inUnhandled) {
        // An exception from the handler itself: nothing more can be done for it.
        Beep();
        return;
    }
    m_inUnhandled = true;
    bool handled = false;
    try {
        handled = Event_UnhandledException(error);
    } catch (...) {
        handled = false;
    }
    if (!handled) {
        try {
            MsgBox(QStringLiteral("An exception was not handled:\n%1\n\nThe program will quit.")
                       .arg(QString::fromLocal8Bit(error.what())));
        } catch (...) {
        }
        Quit(1);
    }
    m_inUnhandled = false;
}

void Application::holdWindowOpen(Window *window)
{
    m_heldWindows.emplace_back(window);
}

void Application::openDocuments(const QStringList &absolutePaths)
{
    if (m_state != State::Running) {
        m_heldDocuments += absolutePaths;
        return;
    }
    for (const QString &path : absolutePaths)
        runGuarded([this, &path] { Event_OpenDocument(FolderItem::fromPath(path)); });
}

void Application::bringForward()
{
    if (Window *front = Window::WindowAt(0); front && front->isVisible()) {
        front->raise();
        activateThroughWindowManager(front);
    }
}

} // namespace glyphnote
