#include "display/x_error_trap.h"

namespace kordevan {

namespace {
XErrorTrap* innermost = nullptr;
}

XErrorTrap::XErrorTrap(Display* display)
    : display_(display),
      outer_(innermost),
      previous_(XSetErrorHandler(&XErrorTrap::handle))
{
    innermost = this;
}

XErrorTrap::~XErrorTrap()
{
    // Errors still on their way belong to this trap, not to whatever handler
    // comes back.
    XSync(display_, False);
    innermost = outer_;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::failed()
{
    XSync(display_, False);
    return errorCode_ != 0;
}

int XErrorTrap::handle(Display* display, XErrorEvent* event)
{
    for (XErrorTrap* trap = innermost; trap; trap = trap->outer_) {
        if (trap->display_ == display) {
            if (trap->errorCode_ == 0)
                trap->errorCode_ = event->error_code;
            return 0;
        }
    }
    // Not ours: hand it to the handler that was installed before the
    // outermost trap.
    XErrorTrap* outermost = innermost;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    if (outermost && outermost->previous_)
        return outermost->previous_(display, event);
    return 0;
}

} // namespace kordevan
