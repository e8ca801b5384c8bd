#include "screens/about_screen.h"

namespace kordevan {

AboutScreen::AboutScreen(GamePorts& ports) : Screen(ScreenId::TForm3)
{
    registerMusicPlayer("MediaPlayer1", ports.aboutMusic);
    ports.aboutMusic.setFileName(kTune);
    ports.aboutMusic.open();
}

} // namespace kordevan
