#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

#include <array>

namespace kordevan {

class PictureBox;

// TForm8: asks whether the player is sure; yes puts the screen size back and
// ends the program, no returns to the battle.
class ExitScreen : public Screen {
public:
    ExitScreen(Settings& settings, GamePorts& ports);

    void FormCreate();
    void Image2Click();
    void Image3Click();
    void Button1Click();

protected:
    void prepareToShow() override;

private:
    Settings& settings_;
    std::array<PictureBox*, 3> boxes_{};
    GamePorts& ports_;
};

} // namespace kordevan
