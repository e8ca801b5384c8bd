#pragma once

#include "screens/picture_source.h"
#include "screens/screen.h"

namespace kordevan {

class PictureBox;
class Timer;

// TForm7: the banner that announces whose turn begins. It shows one picture
// and nothing else; a click on the picture closes it and starts the battle
// screen's turn clock.
class TurnBanner : public Screen, public PictureSlot {
public:
    TurnBanner(PictureSource& pictures, Timer& turnClock);

    // Loads the banner's picture; the end of a turn does this before each showing.
    void load(const std::string& path) override;

    void Image1Click();

private:
    void FormCreate();

    PictureSource& pictures_;
    Timer& turnClock_;
    PictureBox* image1_;
};

} // namespace kordevan
