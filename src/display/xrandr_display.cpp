#include "display/xrandr_display.h"

#include "display/put_back.h"
#include "display/xrandr_screen.h"

#include <algorithm>
#include <utility>

namespace kordevan {

std::unique_ptr<XrandrDisplay> XrandrDisplay::open(const char* displayName, std::string watchdogProgram)
{
    std::unique_ptr<XrandrScreen> screen = XrandrScreen::open(displayName);
    if (!screen)
        return nullptr;
    return std::unique_ptr<XrandrDisplay>(new XrandrDisplay(std::move(screen), std::move(watchdogProgram)));
}

XrandrDisplay::XrandrDisplay(std::unique_ptr<XrandrScreen> screen, std::string watchdogProgram)
    : screen_(std::move(screen)),
      watchdogProgram_(std::move(watchdogProgram))
{}

XrandrDisplay::~XrandrDisplay()
{
    restoreOriginal();
    // watchdog_ goes after this: released, the watchdog ends without a change.
}

ScreenSize XrandrDisplay::currentSize() { return screen_->currentSize(); }

int XrandrDisplay::change(int width, int height) { return request(width, height); }

int XrandrDisplay::restore(int width, int height) { return request(width, height); }

void XrandrDisplay::restoreOriginal()
{
    XrandrSizer sizer(*screen_);
    if (putBackIfOurs(watch_, sizer) == PutBack::Failed)
        return; // still ours: the watchdog may try again once the game has gone
    watch_ = {};
    watchdog_.send(watch_);
}

int XrandrDisplay::request(int width, int height)
{
    const ScreenSize target{width, height};
    const ScreenSize before = screen_->currentSize();
    // Nothing of ours in force and nothing to change (the exit screen asks
    // for the size in force when no resolution was chosen), or a size that
    // cannot be told and so could not be put back: no watch to keep.
    if (!watch_.active() && (target == before || before == ScreenSize{}))
        return screen_->setSize(width, height);

    // While the request runs, the screen may show the size the game set
    // before or the new one: either is ours.
    DisplayWatch during = watch_;
    if (!during.active())
        during.saved = before;
    if (std::find(during.ours.begin(), during.ours.end(), target) == during.ours.end())
        during.ours.push_back(target);
    if (!watchdogProgram_.empty())
        watchdog_.start(watchdogProgram_, screen_->displayName());
    watchdog_.send(during);

    const int result = screen_->setSize(width, height);
    if (result == DISP_CHANGE_SUCCESSFUL) {
        if (target == *during.saved)
            watch_ = {}; // back at the size from before the game's changes
        else
            watch_ = DisplayWatch{during.saved, {target}};
    }
    watchdog_.send(watch_);
    return result;
}

} // namespace kordevan
