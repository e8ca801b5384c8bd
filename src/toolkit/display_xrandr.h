#pragma once

#include "toolkit/display_settings.h"

#include <memory>
#include <optional>

struct _XDisplay;

namespace kordevan {

// Screen size on X11 through RandR, over a connection of its own. Only
// width and height change: the colour depth of an X screen is fixed, and the
// refresh rate in force is kept where the new size offers it. An X server
// keeps nothing for its next start, so the change lasts for this session of
// the server only -- which is why the destructor puts the size back.
class XrandrDisplay final : public RestorableDisplay {
public:
    // nullptr when the server cannot be reached or has no RandR.
    // displayName as for XOpenDisplay (nullptr: $DISPLAY).
    static std::unique_ptr<XrandrDisplay> open(const char* displayName = nullptr);
    ~XrandrDisplay() override;
    XrandrDisplay(const XrandrDisplay&) = delete;
    XrandrDisplay& operator=(const XrandrDisplay&) = delete;

    // The size of the primary output (0x0 if the server cannot tell).
    ScreenSize currentSize() override;
    int change(int width, int height) override;
    int restore(int width, int height) override;
    void restoreOriginal() override;

private:
    explicit XrandrDisplay(_XDisplay* display);
    int request(int width, int height);
    int setSize(int width, int height);

    _XDisplay* display_;
    bool connectionLost_ = false;
    std::optional<ScreenSize> original_;
};

} // namespace kordevan
