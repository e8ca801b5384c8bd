#include "toolkit/display_settings.h"

#include "display/xrandr_display.h"
#include "toolkit/display_unsupported.h"
#include "toolkit/signal_exit.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>

#include <utility>

namespace kordevan {

namespace {

std::unique_ptr<RestorableDisplay> openDisplaySettings(const std::string& watchdogProgram)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The same server as Qt's windows, even when Qt was given -display.
        const char* name = nullptr;
        if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            if (Display* qtDisplay = x11->display())
                name = DisplayString(qtDisplay);
        }
        if (auto xrandr = XrandrDisplay::open(name, watchdogProgram))
            return xrandr;
    }
    return std::make_unique<UnsupportedDisplay>();
}

// Opens the back-end at its first use: its own connection to the X server
// costs some milliseconds that the title screen need not wait for, and a game
// that never reaches the resolution dialog has nothing to put back.
class DeferredDisplay final : public RestorableDisplay {
public:
    explicit DeferredDisplay(std::string watchdogProgram) : watchdogProgram_(std::move(watchdogProgram)) {}
    ScreenSize currentSize() override { return display().currentSize(); }
    int change(int width, int height) override { return display().change(width, height); }
    int restore(int width, int height) override { return display().restore(width, height); }
    void restoreOriginal() override
    {
        if (display_)
            display_->restoreOriginal();
    }

private:
    RestorableDisplay& display()
    {
        if (!display_)
            display_ = openDisplaySettings(watchdogProgram_);
        return *display_;
    }

    std::string watchdogProgram_;
    std::unique_ptr<RestorableDisplay> display_;
};

} // namespace

std::unique_ptr<RestorableDisplay> makeDisplaySettings()
{
    return makeDisplaySettings(QCoreApplication::applicationDirPath().toStdString() + "/kordevan-display-guard");
}

std::unique_ptr<RestorableDisplay> makeDisplaySettings(std::string watchdogProgram)
{
    return std::make_unique<DeferredDisplay>(std::move(watchdogProgram));
}

RestoreSizeAtExit::RestoreSizeAtExit(RestorableDisplay& display) : display_(display)
{
    installSignalExit([this](int signal) {
        display_.restoreOriginal();
        QCoreApplication::exit(128 + signal);
    });
}

RestoreSizeAtExit::~RestoreSizeAtExit()
{
    // Restore while the handlers are still ours, so that a signal cannot cut
    // the restore short.
    display_.restoreOriginal();
    uninstallSignalExit();
}

} // namespace kordevan
