#pragma once

#include "screens/picture_source.h"
#include "screens/screen.h"

namespace kordevan {

class PictureBox;
class Timer;

// The turn banner: the banner that announces whose turn begins. It shows one picture
// and nothing else; a click on the picture closes it and starts the battle
// screen's turn clock.
class TurnBanner : public Screen, public PictureSlot {
public:
    TurnBanner(PictureSource& pictures, Timer& turnClock);

    // Loads the banner's picture; the end of a turn does this before each showing.
    void load(const std::string& path) override;

    // A click on the picture.
    void closeAndStartTurnClock();

private:
    PictureSource& pictures_;
    Timer& turnClock_;
    PictureBox* picture_;
};

} // namespace kordevan
