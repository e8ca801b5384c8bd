#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

class QRadioButton;

namespace kordevan {

enum class DisplayRequest { To1024x768, To800x600, Restore };

// The message for a display request's result code; empty when none is shown.
std::string displayMessage(DisplayRequest request, int code);

// The display mode dialog: the choice of screen resolution before the battle.
class DisplayDialog : public Screen {
public:
    DisplayDialog(Settings& settings, GamePorts& ports);

    // OK: remembers the player's screen size, changes to the chosen one and
    // opens the battle screen.
    void openBattleInChosenMode();
    void changeTo1024x768();
    void changeTo800x600();

private:
    void change(int width, int height, DisplayRequest request);

    Settings& settings_;
    GamePorts& ports_;
    QRadioButton* radio1024x768_;
    QRadioButton* radio800x600_;
};

} // namespace kordevan
