#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

#include <memory>

namespace kordevan {

class BattleScreen;
class Gauge;

// TForm6: gives every sprite and frame tile of the battle screen its picture
// while its gauge fills, then closes itself at the next tick of its timer.
class LoadingScreen : public Screen {
public:
    LoadingScreen(Settings& settings, GamePorts& ports, BattleScreen& battle);
    ~LoadingScreen() override;

    void FormActivate() override;
    void Timer1Timer();

    Gauge& gauge() { return *gauge1_; }

private:
    Settings& settings_;
    GamePorts& ports_;
    BattleScreen& battle_;
    Gauge* gauge1_;
    std::unique_ptr<Timer> timer1_;
};

} // namespace kordevan
