#include "display/xrandr_screen.h"

#include "display/x_error_trap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <utility>

namespace kordevan {

namespace {

struct ScreenConfigFree {
    void operator()(XRRScreenConfiguration* config) const { XRRFreeScreenConfigInfo(config); }
};
using ScreenConfig = std::unique_ptr<XRRScreenConfiguration, ScreenConfigFree>;

// RandR lists sizes as they are before rotation.
bool quarterTurned(Rotation rotation) { return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0; }

void markConnectionLost(Display*, void* lost)
{
    // Returning instead of exiting leaves the connection dead; every later
    // call on it answers at once and the object reports failures.
    *static_cast<bool*>(lost) = true;
}

} // namespace

std::unique_ptr<XrandrScreen> XrandrScreen::open(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<XrandrScreen>(new XrandrScreen(display));
}

XrandrScreen::XrandrScreen(Display* display) : display_(display)
{
    // A server that goes away must not end the program from inside our calls.
    XSetIOErrorExitHandler(display_, &markConnectionLost, &connectionLost_);
}

XrandrScreen::~XrandrScreen() { XCloseDisplay(display_); }

std::string XrandrScreen::displayName() const { return DisplayString(display_); }

int XrandrScreen::descriptor() const { return ConnectionNumber(display_); }

bool XrandrScreen::alive()
{
    // Nothing is asked for, but every client gets a few events (keyboard
    // mapping changes): take them off the queue.
    while (!connectionLost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    return !connectionLost_;
}

ScreenSize XrandrScreen::currentSize()
{
    if (connectionLost_)
        return {};
    XErrorTrap trap(display_);
    ScreenConfig config(XRRGetScreenInfo(display_, DefaultRootWindow(display_)));
    if (!config || trap.failed())
        return {};
    int count = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config.get(), &rotation);
    if (!sizes || current >= count)
        return {};
    ScreenSize size{sizes[current].width, sizes[current].height};
    if (quarterTurned(rotation))
        std::swap(size.width, size.height);
    return size;
}

int XrandrScreen::setSize(int width, int height)
{
    if (connectionLost_)
        return DISP_CHANGE_FAILED;
    XErrorTrap trap(display_);
    const Window root = DefaultRootWindow(display_);
    ScreenConfig config(XRRGetScreenInfo(display_, root));
    if (!config || trap.failed())
        return DISP_CHANGE_FAILED;

    int count = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config.get(), &rotation);
    const short currentRate = XRRConfigCurrentRate(config.get());
    if (quarterTurned(rotation))
        std::swap(width, height);

    // A size may be listed more than once; prefer the entry that offers the
    // refresh rate in force.
    int chosen = -1;
    bool keepRate = false;
    for (int i = 0; i < count && !keepRate; ++i) {
        if (sizes[i].width != width || sizes[i].height != height)
            continue;
        if (chosen < 0)
            chosen = i;
        int rateCount = 0;
        const short* rates = XRRConfigRates(config.get(), i, &rateCount);
        for (int r = 0; r < rateCount; ++r) {
            if (rates[r] == currentRate) {
                chosen = i;
                keepRate = true;
                break;
            }
        }
    }
    if (chosen < 0)
        return DISP_CHANGE_BADMODE;
    if (chosen == current && keepRate)
        return DISP_CHANGE_SUCCESSFUL;

    const Status status =
        keepRate ? XRRSetScreenConfigAndRate(display_, config.get(), root, static_cast<SizeID>(chosen), rotation,
                                             currentRate, CurrentTime)
                 : XRRSetScreenConfig(display_, config.get(), root, static_cast<SizeID>(chosen), rotation, CurrentTime);
    if (trap.failed() || connectionLost_ || status != RRSetConfigSuccess)
        return DISP_CHANGE_FAILED;
    return DISP_CHANGE_SUCCESSFUL;
}

} // namespace kordevan
