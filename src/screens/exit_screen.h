#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

#include <array>

namespace kordevan {

class PictureBox;

// The exit screen: asks whether the player is sure; yes puts the screen size back and
// ends the program, no returns to the battle.
class ExitScreen : public Screen {
public:
    ExitScreen(Settings& settings, GamePorts& ports);

    // Yes: the program ends once the click is handled, with the player's
    // screen size put back.
    void quitGame();
    void restoreDisplay();

protected:
    void prepareToShow() override;

private:
    Settings& settings_;
    std::array<PictureBox*, 3> pictures_{};
    GamePorts& ports_;
};

} // namespace kordevan
