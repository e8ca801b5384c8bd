#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

namespace kordevan {

class PictureBox;

// The title's own pictures, decoded while it is built (or ahead of it, see
// ScreenPicturesAhead).
inline constexpr const char* kTitlePicture = ":/pictures/title.jpg";
inline constexpr const char* kStartPicture = ":/pictures/start.bmp";

// The title screen and the main screen of the program.
class TitleScreen : public Screen {
public:
    TitleScreen(Settings& settings, GamePorts& ports);

    // The pointer on the START picture lights it; anywhere else on the title
    // picture, it goes out again.
    void highlightStart();
    void unhighlightStart();
    // A click on START: the start sound, then the choice of resolution.
    void openDisplayModeDialog();
    // The address link: a new message to the author.
    void writeToAuthor();

private:
    void greetAndSetAppDir();
    void loadStart(const char* storedName);

    Settings& settings_;
    GamePorts& ports_;
    PictureBox* titlePicture_;
    PictureBox* startPicture_;
    bool startHover_ = false;
};

} // namespace kordevan
