#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

class QRadioButton;

namespace kordevan {

enum class DisplayRequest { To1024x768, To800x600, Restore };

// The message for a display request's result code; empty when none is shown.
std::string displayMessage(DisplayRequest request, int code);

// TForm4: the choice of screen resolution before the battle.
class DisplayDialog : public Screen {
public:
    DisplayDialog(Settings& settings, GamePorts& ports);

    void BitBtn1Click();
    void Button1Click();
    void Button2Click();

private:
    void change(int width, int height, DisplayRequest request);

    Settings& settings_;
    GamePorts& ports_;
    QRadioButton* radio1_;
    QRadioButton* radio2_;
};

} // namespace kordevan
