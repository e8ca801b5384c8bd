#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"

#include <array>
#include <memory>

namespace kordevan {

class Screen;
class TitleScreen;
class BattleScreen;
class DisplayDialog;
class LoadingScreen;
class AboutScreen;
class OptionsDialog;
class VictoryScreen;

// The nine screens, created once, in order, for the whole run, with the
// settings they share.
class Game {
public:
    // Creates the nine screens in the order of ScreenId. A tune that cannot be opened while its
    // screen is built throws PlatformError: the program cannot start.
    explicit Game(GamePorts ports);
    ~Game();

    Screen& screen(ScreenId id) { return *screens_[static_cast<int>(id) - 1]; }
    TitleScreen& title();
    BattleScreen& battle();
    LoadingScreen& loading();
    AboutScreen& about();
    OptionsDialog& options();
    VictoryScreen& victory();
    Settings& settings() { return settings_; }
    GamePorts& ports() { return ports_; }

private:
    class BannerSlot;
    GamePorts ports_;
    std::unique_ptr<BannerSlot> bannerSlot_;
    Settings settings_;
    std::array<std::unique_ptr<Screen>, 9> screens_;
};

} // namespace kordevan
