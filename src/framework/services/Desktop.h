// Handing things to the desktop: a web page to the browser, a document to the
// program that opens it. Both go through QDesktopServices::openUrl (which tests
// capture with QDesktopServices::setUrlHandler). The launcher behind it
// (xdg-open) accepts a file or an address even when no application on the
// desktop takes it, so callers ask first which application would
// (defaultApplicationFor, defaultWebBrowser); an answer that does not come
// within about a second is unknown, and never holds the program longer.
#pragma once

#include <optional>

#include <QString>

#include "framework/core/FolderItem.h"

namespace glyphnote {

// Opens an http or https address in the web browser. False when the text is no
// such address or the desktop could not open it.
bool ShowURL(const QString &url);

// Opens an existing file in its default application. activate asks for that
// application to come to the front, which the desktop does by itself here.
// False for nil, a missing file, or when the desktop could not open it.
bool Launch(const FolderItemPtr &item, bool activate = true);

// The longest the program waits for the desktop's answer to one question.
inline constexpr int kDesktopQueryMilliseconds = 1000;

// The application the desktop opens mimeType with ("application/pdf", or
// "x-scheme-handler/https" for addresses), as the desktop's own xdg-mime,
// found on the PATH, names it: a desktop file name such as
// "org.gnome.Evince.desktop". Empty when the desktop names none (no xdg-mime,
// it fails, or it names nothing). No value when xdg-mime gave no answer within
// kDesktopQueryMilliseconds: then it is unknown, and xdg-mime (a shell script,
// run in a process group of its own) is ended with everything it started.
std::optional<QString> defaultApplicationFor(const QString &mimeType);

// The web browser: the application for https addresses, or, when the desktop
// names none, for http addresses. Empty when none is set up; no value when
// the desktop gave no answer in time.
std::optional<QString> defaultWebBrowser();

// True only when the desktop answered and named no application. An unknown
// answer is not taken as none: the caller hands the file or page over anyway.
inline bool namesNoApplication(const std::optional<QString> &answer)
{
    return answer && answer->isEmpty();
}

} // namespace glyphnote
