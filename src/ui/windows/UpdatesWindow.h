// The update window: asks the update server for the newest version as soon as
// it opens (one GET that waits on its own: opening returns at once and nothing
// else waits for the answer), then says whether a newer one exists; its Update
// button opens the download page, or, with no web browser set up, says where
// the page is. An empty reply closes it silently; closing it while it waits
// (Cancel, OK, the close box, a quit) ends the request at once. One implicit
// instance: asking for it while open only returns it, without a second
// request. The App shows it at start-up when updateCheckDue() says so, and for
// the Check For Updates command.
#pragma once

#include <QString>

#include "framework/core/Date.h"
#include "framework/ui/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace glyphnote {

class HTTPRequest;

class UpdatesWindow : public Window
{
    Q_OBJECT

public:
    // What the check found; OKBtn's role follows it, not its caption.
    enum class Outcome { Checking, UpdateAvailable, NoUpdate, Failed };

    static constexpr char kUpdatePath[] = "/updates/updates.php?appcode=GN";
    static constexpr char kDownloadPath[] = "/demos/";
    static constexpr char kDefaultServer[] = "http://www.glyphnote.com";
    static constexpr int kTimeoutSeconds = 60;

    // The open window, or a new one, whose check has started.
    static UpdatesWindow *instance();

    UpdatesWindow();

    static QString kCheckingForUpdates();
    static QString kUpdate();
    static QString kVersionAvailable();
    static QString kNoUpdates();

    void StaticText1_Open();
    void CancelBtn_Action();
    void OKBtn_Action();
    // The check: sends the request; checkAnswered() follows once it has ended.
    void Event_Open() override;
    // Ends a request still at work.
    void Event_Close() override;

    Outcome outcome() const { return m_outcome; }

    // The update server's base address: GLYPHNOTE_UPDATE_SERVER when set,
    // otherwise the setting (kDefaultServer unless changed).
    static QString serverAddress();
    static void setServerAddress(const QString &address);
    // The silence after which the request gives up (tests shorten it); 0 or
    // less restores kTimeoutSeconds.
    static void setTimeoutSecondsForTesting(int seconds);
    static int timeoutSeconds();

    QLabel *StaticText1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *OKBtn = nullptr;

private:
    // Compares the answer and shows the outcome, or closes the window.
    void checkAnswered();
    void showOutcome(const QString &reply);

    Outcome m_outcome = Outcome::Checking;
    HTTPRequest *m_request = nullptr;
};

// What Update says when the desktop has no web browser to open the download
// page (url) with; the window stays as it was.
QString downloadPageNotOpenedMessage(const QString &url);

// The weekly check is due when no check is recorded, or the last one is 7 or
// more days before now (days as a double); a date after now is not due.
bool updateCheckDue(const DatePtr &last, const Date &now);

// The running version as "major.minor.bug".
QString runningVersionText(int major, int minor, int bug);

// True when the reply names a version newer than the running one (vers2num).
bool isNewerVersion(const QString &reply, const QString &running);

// kVersionAvailable with its first "1" replaced by the reply, as received.
QString versionAvailableText(const QString &pattern, const QString &reply);

} // namespace glyphnote
