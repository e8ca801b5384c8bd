// Kordevan: program start. Wires the real back-ends, creates the nine
// screens and runs until the exit screen ends the program.

#include "app/game.h"
#include "app/qt_back_ends.h"
#include "app/title_screen.h"
#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"
#include "toolkit/display_settings.h"
#include "toolkit/entry_point.h"
#include "toolkit/platform_error.h"
#include "toolkit/qt_message_boxes.h"
#include "toolkit/real_clock.h"
#include "toolkit/shell_desktop.h"

#include <QApplication>

#include <memory>

using namespace kordevan;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kordevan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kordevan"));

    QtMessageBoxes boxes;
    setErrorBox(&boxes);

    AudioOutput audio;
    SdlSoundCues sounds(audio);
    FluidMusicPlayer battleMusic(audio);
    FluidMusicPlayer aboutMusic(audio);

    std::unique_ptr<RestorableDisplay> display = makeDisplaySettings();
    DisplayRestoreGuard restoreOnExit(*display);
    DesktopShell shell;
    QtModalScreens modal;
    QtApplication application;
    FilePictures pictures;
    RealClock clock;

    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(GamePorts{sounds, battleMusic, aboutMusic, *display, shell, boxes, modal,
                                                application, pictures, clock, programFolder});
    } catch (const PlatformError& e) {
        // A tune that a screen opens while it is built is missing: the game cannot start.
        boxes.error(e.what());
        return 1;
    }
    modal.setGame(game.get());

    TitleScreen& title = game->title();
    title.placeOnScreen();
    title.show();
    return QApplication::exec();
}
