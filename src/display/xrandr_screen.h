#pragma once

#include "base/ports.h"
#include "display/put_back.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace kordevan {

// The primary screen's size through RandR, over a connection of its own:
// what the game's display back-end and its size watchdog both stand on.
// Only width and height change: the colour depth of an X screen is fixed,
// and the refresh rate in force is kept where the new size offers it.
class XrandrScreen {
public:
    // nullptr when the server cannot be reached or has no RandR.
    // displayName as for XOpenDisplay (nullptr: $DISPLAY).
    static std::unique_ptr<XrandrScreen> open(const char* displayName);
    ~XrandrScreen();
    XrandrScreen(const XrandrScreen&) = delete;
    XrandrScreen& operator=(const XrandrScreen&) = delete;

    // 0x0 if the server cannot tell.
    ScreenSize currentSize();
    // One of the DISP_CHANGE_* codes.
    int setSize(int width, int height);

    // The server's name as the connection knows it (for another process).
    std::string displayName() const;
    // The connection's descriptor, to wait on.
    int descriptor() const;
    // Takes in whatever the server sent; false once the server has gone.
    bool alive();

private:
    explicit XrandrScreen(_XDisplay* display);

    _XDisplay* display_;
    bool connectionLost_ = false;
};

// The screen as the put-back rule sees it, shared by the game's side and
// the size watchdog.
class XrandrSizer final : public ScreenSizer {
public:
    explicit XrandrSizer(XrandrScreen& screen) : screen_(screen) {}
    ScreenSize currentSize() override { return screen_.currentSize(); }
    bool setSize(ScreenSize size) override
    {
        return screen_.setSize(size.width, size.height) == DISP_CHANGE_SUCCESSFUL;
    }

private:
    XrandrScreen& screen_;
};

} // namespace kordevan
