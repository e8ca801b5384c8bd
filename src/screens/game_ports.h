#pragma once

#include "screens/picture_source.h"
#include "base/ports.h"
#include "base/timer.h"

#include <string>

namespace kordevan {

// Everything the screens need from outside, wired by the program (real
// back-ends) or by the driver (recording ones).
struct GamePorts {
    SoundCues& sounds;
    MusicPlayer& battleMusic; // the battle screen's music player
    MusicPlayer& aboutMusic;  // the about screen's music player
    DisplaySettings& display;
    Shell& shell;
    MessageBoxes& messages;
    FileDialogs& files;
    ModalScreens& modal;
    Application& application;
    PictureSource& pictures;
    Clock& clock;
    std::string programFolder; // folder of the program's file, with its trailing separator
};

} // namespace kordevan
