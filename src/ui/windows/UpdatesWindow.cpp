/*
 * Checks for a newer release over HTTP and shows the answer. Opening the window starts a GET of
 * the update path on the server address, with a time-out. The finished signal leads to
 * checkAnswered, which closes the window on an empty reply or a nil object and otherwise lets
 * showOutcome compare the reply with the running version. The outcome set there decides whether OK
 * opens the download page or closes. Closing while waiting aborts the request; the address and
 * time-out come from process-wide settings the environment and tests can replace.
 */
#include "ui/windows/UpdatesWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/settings/RegGlobals.h"
#include "app/settings/UpdatesWindowText.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/services/Desktop.h"
#include "framework/services/HTTPRequest.h"
#include "framework/ui/Application.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/Dispatch.h"

namespace glyphnote {

namespace {

// Initialized to the default on first use; setServerAddress writes through the returned reference.
QString &serverSetting()
{
    static QString address = QString::fromLatin1(UpdatesWindow::kDefaultServer);
    return address;
}

// 0 means no override; timeoutSeconds then uses kTimeoutSeconds.
int &timeoutOverride()
{
    static int seconds = 0;
    return seconds;
}

} // namespace

UpdatesWindow *UpdatesWindow::instance()
{
    return implicitInstance<UpdatesWindow>();
}

UpdatesWindow::UpdatesWindow()
{
    setObjectName(QStringLiteral("UpdatesWindow"));
    setWindowTitle(RegGlobals::kCheckForUpdates());
    setFrame(Frame::Document);
    setWindowButtons(true, true, false);
    if (const Application *app = Application::instance(); app && app->menuBarModel())
        setMenuBar(app->menuBarModel());
    setContentSize(302, 111);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizable(false);

    StaticText1 = addControl(new QLabel(kCheckingForUpdates()), 20, 14, 260, 20);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText); // the reply is shown as it came, never as markup
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setControlFont(StaticText1, QStringLiteral("System"), 12);
    // StaticText1_Open fills in the application name when the label opens.
    addControlOpenHandler(StaticText1, [this] { StaticText1_Open(); });

    ProgressBar1 = addControl(new QProgressBar, 20, 46, 260, 12);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0); // maximum 0: indeterminate
    ProgressBar1->setTextVisible(false);

    CancelBtn = addControl(new QPushButton(RegGlobals::kCancel()), 75, 70, 69, 20);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    setControlFont(CancelBtn, QStringLiteral("System"), 12);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { runGuarded([this] { CancelBtn_Action(); }); });

    OKBtn = addControl(new QPushButton(RegGlobals::kOk()), 156, 70, 69, 20);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    setControlFont(OKBtn, QStringLiteral("System"), 12);
    setDefaultButton(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { runGuarded([this] { OKBtn_Action(); }); });
}

QString UpdatesWindow::kCheckingForUpdates() { return UpdatesWindowText::kCheckingForUpdates(); }
QString UpdatesWindow::kUpdate() { return UpdatesWindowText::kUpdate(); }
QString UpdatesWindow::kVersionAvailable() { return UpdatesWindowText::kVersionAvailable(); }
QString UpdatesWindow::kNoUpdates() { return UpdatesWindowText::kNoUpdates(); }

void UpdatesWindow::StaticText1_Open()
{
    // Every occurrence of the placeholder is replaced.
    QString text = StaticText1->text();
    text.replace(QStringLiteral("#kAppName"), QStringLiteral("Glyphnote"));
    StaticText1->setText(text);
}

void UpdatesWindow::CancelBtn_Action()
{
    Close();
}

void UpdatesWindow::OKBtn_Action()
{
    // Only after showOutcome found a newer version does OK open the page, and the window then
    // stays open. When no default browser is named, ShowURL is not tried and the user is given the
    // address instead.
    if (m_outcome == Outcome::UpdateAvailable) {
        const QString page = serverAddress() + QLatin1String(kDownloadPath);
        if (namesNoApplication(defaultWebBrowser()) || !ShowURL(page))
            MsgBox(downloadPageNotOpenedMessage(page));
    } else {
        Close();
    }
}

void UpdatesWindow::Event_Open()
{
    // A new request for each opening, created with the window as its parent; its finished signal
    // is handled under runGuarded.
    m_request = new HTTPRequest(this);
    connect(m_request, &HTTPRequest::finished, this, [this] { runGuarded([this] { checkAnswered(); }); });
    m_request->get(serverAddress() + QLatin1String(kUpdatePath), timeoutSeconds());
}

void UpdatesWindow::Event_Close()
{
    // Closed while waiting: the request ends now, not at its time-out.
    if (m_request)
        m_request->abort();
}

void UpdatesWindow::checkAnswered()
{
    if (isReleased())
        return; // closed by the user while waiting
    // An empty body counts as failure, as does a NilObjectException while reading it; both close
    // the window with Outcome::Failed.
    try {
        const QString reply = m_request->body();
        if (reply.isEmpty()) {
            m_outcome = Outcome::Failed;
            Close();
            return;
        }
        showOutcome(reply);
    } catch (const NilObjectException &) {
        m_outcome = Outcome::Failed;
        Close();
    }
}

void UpdatesWindow::showOutcome(const QString &reply)
{
    const Application *app = requireObject(Application::instance());
    const QString running = runningVersionText(app->MajorVersion(), app->MinorVersion(), app->BugVersion());
    // Switching the range from 0..0 to 0..100 at value 0 ends the indeterminate display and shows
    // an empty bar.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Only a strictly greater reply counts, so an equal version means no update.
    if (isNewerVersion(reply, running)) {
        m_outcome = Outcome::UpdateAvailable;
        OKBtn->setText(kUpdate());
        StaticText1->setText(versionAvailableText(kVersionAvailable(), reply));
    } else {
        m_outcome = Outcome::NoUpdate;
        StaticText1->setText(kNoUpdates());
        // With no update only OK remains, and OK then closes.
        CancelBtn->hide();
    }
}

QString UpdatesWindow::serverAddress()
{
    // The environment variable wins over the setting. Trailing slashes are cut, so an address
    // ending in "//" loses both before a path is appended.
    QString address = qEnvironmentVariable("GLYPHNOTE_UPDATE_SERVER");
    if (address.isEmpty())
        address = serverSetting();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

void UpdatesWindow::setServerAddress(const QString &address)
{
    // An empty address restores the default rather than leaving none.
    serverSetting() = address.isEmpty() ? QString::fromLatin1(kDefaultServer) : address;
}

void UpdatesWindow::setTimeoutSecondsForTesting(int seconds)
{
    timeoutOverride() = seconds;
}

int UpdatesWindow::timeoutSeconds()
{
    // Zero or negative overrides fall back to kTimeoutSeconds.
    return timeoutOverride() > 0 ? timeoutOverride() : kTimeoutSeconds;
}

QString downloadPageNotOpenedMessage(const QString &url)
{
    return QStringLiteral("The download page could not be opened: no web browser is set up on this computer. "
                          "You can find it at:\n") + url;
}

bool updateCheckDue(const DatePtr &last, const Date &now)
{
    // No recorded check means a check is due. Otherwise the elapsed seconds become days: 604800
    // seconds is exactly 7 days and is due.
    if (!last)
        return true;
    const double days = (now.TotalSeconds() - last->TotalSeconds()) / 60 / 60 / 24;
    return days >= 7.0;
}

QString runningVersionText(int major, int minor, int bug)
{
    // Always three parts: 2, 1, 0 gives "2.1.0".
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug);
}

bool isNewerVersion(const QString &reply, const QString &running)
{
    return RegGlobals::vers2num(running) < RegGlobals::vers2num(reply);
}

QString versionAvailableText(const QString &pattern, const QString &reply)
{
    QString text = pattern;
    // Only the first '1' character in the pattern is replaced by the reply, and a pattern without
    // one comes back unchanged. For example, "Version 1 is ready" with "2.0" gives "Version 2.0 is
    // ready".
    const qsizetype at = text.indexOf(QLatin1Char('1'));
    if (at >= 0)
        text.replace(at, 1, reply);
    return text;
}

} // namespace glyphnote
