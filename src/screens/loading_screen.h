#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

#include <memory>

namespace kordevan {

class BattleScreen;
class Gauge;

// The loading screen: gives every sprite and frame tile of the battle screen its picture
// while its gauge fills, then closes itself at the next tick of its timer.
class LoadingScreen : public Screen {
public:
    LoadingScreen(Settings& settings, GamePorts& ports, BattleScreen& battle);
    ~LoadingScreen() override;

    // Loads every picture, filling the gauge as it goes.
    void activate() override;
    // Each tick of its timer: closes the screen once the gauge is full.
    void closeWhenFull();

    Gauge& gauge() { return *gauge_; }

private:
    Settings& settings_;
    GamePorts& ports_;
    BattleScreen& battle_;
    Gauge* gauge_;
    std::unique_ptr<Timer> closeTimer_;
};

} // namespace kordevan
