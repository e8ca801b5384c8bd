#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

namespace kordevan {

class PictureBox;

// TForm1: the title screen and the main screen of the program.
class TitleScreen : public Screen {
public:

    TitleScreen(Settings& settings, GamePorts& ports);

    void FormCreate();
    void Image4MouseMove();
    void Image1MouseMove();
    void Image4Click();
    void Label2Click();


private:
    void loadStart(const char* storedName);

    Settings& settings_;
    GamePorts& ports_;
    PictureBox* image1_;
    PictureBox* image4_;
    bool startHover_ = false;
};

} // namespace kordevan
