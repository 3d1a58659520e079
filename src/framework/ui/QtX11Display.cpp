/*
 * Reads the Xlib display string of Qt's own X connection through Qt's X11 native interface; empty
 * without a GUI application, the xcb platform or a display.
 */
#include "framework/ui/QtX11Display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

namespace glyphnote {

QString qtX11DisplayName()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    return display ? QString::fromLocal8Bit(XDisplayString(display)) : QString();
}

} // namespace glyphnote
