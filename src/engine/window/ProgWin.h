// How the engine reports on the main window: the two-line status text and the
// progress bar shown while fonts are activated or deactivated. A module, not a
// window: it reaches the controls through MainWindow::instance(). setStatus and
// setValue do nothing while the main window is hidden; Show and Close always act.
#pragma once

#include <cstdint>

#include <QString>

namespace glyphnote::ProgWin {

inline QString S1; // the first status line: the last text given to setStatus
inline QString S2; // the second status line; nothing sets it

void setStatus(const QString &s);
// A maximum of -1 or less keeps the bar's maximum; then the value is set.
void setValue(std::int32_t value, std::int32_t maximum);
void Show();
void Close();

// The status text for the two lines.
QString statusText(const QString &s1, const QString &s2);

} // namespace glyphnote::ProgWin
