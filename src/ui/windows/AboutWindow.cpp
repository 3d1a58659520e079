/*
 * The About box: a fixed-size white window with the cached splash picture on the left and a text
 * block built from a template. Opening the box fills the version, year and rights markers, and a
 * mouse click or the timer closes it. The splash is read once from the application's Resources
 * folder and kept for the process, and tests can drop it. The timer is created off, so it closes
 * the box only once other code starts it.
 */
#include "ui/windows/AboutWindow.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>

#include "app/settings/Localize.h"
#include "framework/core/Date.h"
#include "framework/core/Events.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/Application.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/Timer.h"
#include "ui/windows/MainWindowOwner.h"

namespace glyphnote {

namespace {

PicturePtr &splashCache()
{
    // A function-local static: one cache shared by every About box, made on first use.
    static PicturePtr cache;
    return cache;
}

QString replacedFirst(QString text, const QString &marker, const QString &by)
{
    // Only the first occurrence is replaced, case-sensitively; without the marker the text comes
    // back unchanged.
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseSensitive);
    if (at >= 0)
        text.replace(at, marker.size(), by);
    return text;
}

} // namespace

AboutWindow *AboutWindow::instance()
{
    return implicitInstance<AboutWindow>();
}

AboutWindow::AboutWindow()
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About..."));
    setFrame(Frame::PlainBox);
    setWindowButtons(true, false, false);
    setContentSize(kWidth, kHeight);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizable(false);
    setBackColor(Qt::white);
    MainWindowOwner::prepare(*this);

    Canvas1 = addControl(new QLabel, 20, 14, 200, 237);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    // Without a splash the label stays empty.
    if (const PicturePtr picture = splash())
        Canvas1->setPixmap(QPixmap::fromImage(picture->image()));

    StaticText1 = addControl(new QLabel, 232, 14, 259, 140);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    setControlFont(StaticText1, QStringLiteral("System"), 12);
    // Plain text, so the markers are never read as markup.
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    StaticText1->setText(textTemplate());

    Timer1 = new Timer(this);
    Timer1->setMode(Timer::kModeOff);
    Timer1->setPeriod(kSplashPeriod);
    Timer1->setAction([this] { Timer1_Action(); });
}

QString AboutWindow::textTemplate()
{
    // fillAboutTemplate replaces the three markers "[ProgramVersion]", "200x" and "All Rights
    // Reserved".
    return QStringLiteral("[ProgramVersion]\n"
                          "A typeface identifier\n"
                          "Copyright \u00A9 200x Glyphnote\n"
                          "All Rights Reserved");
}

void AboutWindow::Event_Open()
{
    const Date now; // the year of the moment the box opens
    const Application *app = Application::instance();
    // Without an application object the version reads v0.0.
    const QString version = app ? aboutVersionText(app->MajorVersion(), app->MinorVersion(), app->BugVersion())
                                : aboutVersionText(0, 0, 0);
    // Fills the label's current text, so after the first fill the version and year markers are
    // gone and a later open leaves them as they were.
    StaticText1->setText(fillAboutTemplate(StaticText1->text(), version, now.Year(), Localize::kAllRightsReserved()));
    // Drawn at once, before the opening returns.
    repaint();
    DoEvents(10);
}

void AboutWindow::showEvent(QShowEvent *event)
{
    MainWindowOwner::nameOnShow(*this, *event);
    Window::showEvent(event);
}

bool AboutWindow::Event_MouseDown(int, int)
{
    Close();
    return false;
}

void AboutWindow::Timer1_Action()
{
    Close();
}

PicturePtr AboutWindow::splash()
{
    PicturePtr &cache = splashCache();
    // A cached picture is returned without touching the disk.
    if (cache)
        return cache;
    const FolderItemPtr application = SpecialFolder::ApplicationFolder();
    const FolderItemPtr resources = application ? application->Child(QStringLiteral("Resources")) : nullptr;
    // Nothing is cached here, so the next call looks again.
    if (!resources || !resources->Directory())
        return nullptr;
    // The result is stored even when empty, and an empty cache makes the next call read the file
    // again.
    cache = resources->Child(QStringLiteral("splash.png"))->OpenAsPicture();
    return cache;
}

void AboutWindow::resetSplashCacheForTesting()
{
    splashCache().reset();
}

QString aboutVersionText(int major, int minor, int bug)
{
    // Major 2, minor 1, bug 0 gives "v2.1" after the name; bug 3 gives "v2.1.3".
    QString text = QStringLiteral("Glyphnote\u2122 v%1.%2").arg(major).arg(minor);
    if (bug > 0)
        text += QStringLiteral(".%1").arg(bug);
    return text;
}

QString fillAboutTemplate(const QString &text, const QString &version, int year, const QString &rights)
{
    QString filled = replacedFirst(text, QStringLiteral("[ProgramVersion]"), version);
    // The year of the moment the box opens replaces the placeholder year.
    filled = replacedFirst(filled, QStringLiteral("200x"), QString::number(year));
    return replacedFirst(filled, QStringLiteral("All Rights Reserved"), rights);
}

} // namespace glyphnote
