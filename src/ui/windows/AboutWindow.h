// The about box: a white box without title bar showing the splash picture and
// the version and rights text. It doubles as the start-up splash: the App shows
// it and arms Timer1 (Mode 1), which closes it 5000 ms later; the About command
// shows it modally with the timer off. A click closes it in both uses. It
// stands above the main window for as long as it is up (a transient window,
// which the window manager keeps above its owner), so activating the main
// window never covers it. One implicit instance; the splash picture is cached
// for the whole run.
#pragma once

#include <QString>

#include "framework/core/Picture.h"
#include "framework/ui/Window.h"

class QLabel;

namespace glyphnote {

class Timer;

class AboutWindow : public Window
{
    Q_OBJECT

public:
    static constexpr int kWidth = 511;
    static constexpr int kHeight = 270;
    static constexpr int kSplashPeriod = 5000;

    // The open about box, or a new one (opened at once).
    static AboutWindow *instance();

    AboutWindow();

    // Builds the version and rights text, repaints, and lets events run for 10 ms.
    void Event_Open() override;
    // Any click closes the box.
    bool Event_MouseDown(int x, int y) override;
    void Timer1_Action();

    // Resources/splash.png in the application folder, loaded once per run; a
    // failed load is tried again at the next call. nullptr when unreadable.
    static PicturePtr splash();
    // Forgets the cached picture (tests).
    static void resetSplashCacheForTesting();

    // The template of StaticText1, before Event_Open fills it in.
    static QString textTemplate();

    QLabel *Canvas1 = nullptr;     // the splash picture, from its top-left corner
    QLabel *StaticText1 = nullptr; // version and rights text
    Timer *Timer1 = nullptr;       // Mode 0 (off), Period 5000 ms

protected:
    void showEvent(QShowEvent *event) override;
};

// "Glyphnote™ v" major "." minor, and "." bug only when bug is above 0.
QString aboutVersionText(int major, int minor, int bug);

// The template with the first "[ProgramVersion]", the first "200x" and the
// first "All Rights Reserved" replaced (case-sensitive) by version, year and rights.
QString fillAboutTemplate(const QString &text, const QString &version, int year, const QString &rights);

} // namespace glyphnote
