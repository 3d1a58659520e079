// Handing things to the desktop: a web page to the browser, a document to the
// program that opens it. Both go through QDesktopServices::openUrl (which tests
// capture with QDesktopServices::setUrlHandler).
#pragma once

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

} // namespace glyphnote
