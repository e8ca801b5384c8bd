#pragma once

#include "screens/game_ports.h"
#include "screens/screen.h"

namespace kordevan {

class PictureBox;
class ScreenLabel;

// TForm3: the author, the version and the thanks, with the about tune and a
// link for writing to the author. Its music player opens its tune while the
// screen is built and keeps it open for the whole run.
class AboutScreen : public Screen {
public:
    static constexpr const char* kTune = "SYSTEM\\x_files4.mid";
    // Written without the dot of its "ż": Label7 puts it over the "z".
    static constexpr const char* kAuthor = "Paweł Rozek";

    explicit AboutScreen(GamePorts& ports);

    void FormCreate();
    void FormActivate() override;
    void BitBtn1Click();
    void Label3MouseDown();

protected:
    void prepareToShow() override;
    void reshape() override;

private:
    GamePorts& ports_;
    PictureBox* image1_;
    ScreenLabel* label3_; // the author's address
};

} // namespace kordevan
