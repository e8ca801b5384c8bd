#pragma once

#include <X11/Xlib.h>

namespace kordevan {

// Catches the X protocol errors of one connection while it lives, so that
// Xlib's default handler (which prints and ends the process) never sees
// them. Errors of other connections go to the handler that was there before.
// Traps nest; use them in the GUI thread only.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to answer every request sent so far and tells
    // whether any of them failed.
    bool failed();
    // The first error code caught (0 when none).
    int errorCode() const { return errorCode_; }

private:
    static int handle(Display* display, XErrorEvent* event);

    Display* display_;
    int errorCode_ = 0;
    XErrorTrap* outer_;
    XErrorHandler previous_;
};

} // namespace kordevan
