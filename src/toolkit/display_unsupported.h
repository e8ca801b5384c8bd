#pragma once

#include "toolkit/display_settings.h"

namespace kordevan {

// For platforms where the game cannot switch the screen size (Wayland,
// offscreen, an X server without RandR): it reports the size and refuses
// every change.
class UnsupportedDisplay final : public RestorableDisplay {
public:
    // Qt's primary screen; 0x0 when there is none.
    ScreenSize currentSize() override;
    int change(int width, int height) override;
    int restore(int width, int height) override;
    void restoreOriginal() override {}
};

} // namespace kordevan
