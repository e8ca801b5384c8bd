#include "toolkit/display_settings.h"

#include "toolkit/display_unsupported.h"
#include "toolkit/display_xrandr.h"
#include "toolkit/signal_exit.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>

namespace kordevan {

std::unique_ptr<RestorableDisplay> makeDisplaySettings()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The same server as Qt's windows, even when Qt was given -display.
        const char* name = nullptr;
        if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            if (Display* qtDisplay = x11->display())
                name = DisplayString(qtDisplay);
        }
        if (auto xrandr = XrandrDisplay::open(name))
            return xrandr;
    }
    return std::make_unique<UnsupportedDisplay>();
}

DisplayRestoreGuard::DisplayRestoreGuard(RestorableDisplay& display) : display_(display)
{
    installSignalExit([this](int signal) {
        display_.restoreOriginal();
        QCoreApplication::exit(128 + signal);
    });
}

DisplayRestoreGuard::~DisplayRestoreGuard()
{
    // Restore while the handlers are still ours, so that a signal cannot cut
    // the restore short.
    display_.restoreOriginal();
    uninstallSignalExit();
}

} // namespace kordevan
