#pragma once

#include "app/game_ports.h"
#include "screens/screen.h"

namespace kordevan {

// TForm3: the about screen. Its music player opens its tune while the screen
// is built and keeps it open for the whole run.
class AboutScreen : public Screen {
public:
    static constexpr const char* kTune = "SYSTEM\\x_files4.mid";

    explicit AboutScreen(GamePorts& ports);
};

} // namespace kordevan
