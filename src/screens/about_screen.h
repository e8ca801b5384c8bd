#pragma once

#include "screens/game_ports.h"
#include "screens/screen.h"

class QPushButton;

namespace kordevan {

class PictureBox;
class ScreenLabel;

// The about screen: the author, the version and the thanks, with the about tune and a
// link for writing to the author. Its music player opens its tune while the
// screen is built and keeps it open for the whole run.
class AboutScreen : public Screen {
public:
    static constexpr const char* kTune = "SYSTEM\\x_files4.mid";
    // Written without the dot of its "ż": a label of its own puts it over the "z".
    static constexpr const char* kAuthor = "Paweł Rozek";

    explicit AboutScreen(GamePorts& ports);

    // Plays the about tune each time the screen opens.
    void activate() override;
    // The OK button stops it again before the screen closes.
    void stopMusic();
    // A press on the address: a new message to it.
    void writeToAuthor();

protected:
    void prepareToShow() override;
    void reshape() override;

private:
    GamePorts& ports_;
    PictureBox* picture_;
    ScreenLabel* address_;
    QPushButton* ok_;
};

} // namespace kordevan
