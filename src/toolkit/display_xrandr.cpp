#include "toolkit/display_xrandr.h"

#include "toolkit/display_xrandr_screen.h"

#include <algorithm>
#include <utility>

namespace kordevan {

std::unique_ptr<XrandrDisplay> XrandrDisplay::open(const char* displayName, std::string guardProgram)
{
    std::unique_ptr<XrandrScreen> screen = XrandrScreen::open(displayName);
    if (!screen)
        return nullptr;
    return std::unique_ptr<XrandrDisplay>(new XrandrDisplay(std::move(screen), std::move(guardProgram)));
}

XrandrDisplay::XrandrDisplay(std::unique_ptr<XrandrScreen> screen, std::string guardProgram)
    : screen_(std::move(screen)), guardProgram_(std::move(guardProgram))
{
}

XrandrDisplay::~XrandrDisplay()
{
    restoreOriginal();
    // guard_ goes after this: released, the guard ends without a change.
}

ScreenSize XrandrDisplay::currentSize() { return screen_->currentSize(); }

int XrandrDisplay::change(int width, int height) { return request(width, height); }

int XrandrDisplay::restore(int width, int height) { return request(width, height); }

void XrandrDisplay::restoreOriginal()
{
    XrandrSizer sizer(*screen_);
    if (putBackIfOurs(watch_, sizer) == PutBack::Failed)
        return; // still ours: the guard may try again once the game has gone
    watch_ = {};
    guard_.send(watch_);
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
    if (!guardProgram_.empty())
        guard_.start(guardProgram_, screen_->displayName());
    guard_.send(during);

    const int result = screen_->setSize(width, height);
    if (result == DISP_CHANGE_SUCCESSFUL) {
        if (target == *during.saved)
            watch_ = {}; // back at the size from before the game's changes
        else
            watch_ = DisplayWatch{during.saved, {target}};
    }
    guard_.send(watch_);
    return result;
}

} // namespace kordevan
