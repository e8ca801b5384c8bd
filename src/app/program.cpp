#include "app/program.h"

#include "app/game.h"
#include "app/malloc_arena.h"
#include "app/qt_back_ends.h"
#include "screens/screen_picture.h"
#include "screens/title_screen.h"
#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"
#include "toolkit/display_settings.h"
#include "toolkit/hidden_window_stores.h"
#include "base/entry_point.h"
#include "base/platform_error.h"
#include "base/worker_thread.h"
#include "toolkit/qt_message_boxes.h"
#include "toolkit/real_clock.h"
#include "toolkit/shell_desktop.h"
#include "toolkit/startup_warm_up.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <filesystem>

namespace kordevan {

namespace {

// Lets the soundfont load once the title screen has been painted, so the
// player sees the title first (the load takes a core for some 60 ms).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& screen, AudioOutput& audio) : QObject(&screen), audio_(audio)
    {
        screen.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            AudioOutput& audio = audio_;
            // After this paint has reached the screen.
            QTimer::singleShot(0, this, [&audio] { audio.allowSynthStart(); });
        }
        return false;
    }

private:
    AudioOutput& audio_;
};

std::unique_ptr<QApplication> startQt(int& argc, char** argv, StartupWarmUp& warmUp)
{
    std::unique_ptr<QApplication> app;
    {
        // Qt starts threads of its own here (the X event reader, the session
        // bus's): made with the exit signals blocked, they leave them to the
        // game's thread.
        const ExitSignalsBlocked blocked;
        app = std::make_unique<QApplication>(argc, argv);
    }
    warmUp.qtStarted();
    return app;
}

// The game's own tunes lie in `system` beside the program. Asked before Qt
// exists, so read where Qt reads it on this system; without it the output
// loads the whole soundfont.
std::string tuneFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : (program.parent_path() / "system").string();
}

} // namespace

void nameApplication()
{
    QApplication::setApplicationName(QStringLiteral("kordevan"));
    // Each window's title is its screen's caption alone (a display name would
    // be appended to it); the desktop knows the game by its menu entry, which
    // gives Wayland's app id and the task bar's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kordevan"));
}

// What comes before the screens, in the order it must come to life.
struct Program::Start {
    Start(int& argc, char** argv) : app(startQt(argc, argv, warmUp)) {}

    // Before any thread starts, so that every thread allocates from one arena.
    struct OneMallocArena {
        OneMallocArena() { shareMallocArena(); }
    } arena;
    // SDL starts on the output's own thread while Qt starts here: its start
    // (a session bus connection of its own) holds up neither the game's
    // thread nor Qt's own connection. It ends before Qt does, after its
    // sources. Its soundfont is cut down to what the game's own tunes ask for.
    std::unique_ptr<AudioOutput> audio =
        std::make_unique<AudioOutput>(AudioOutput::SynthStart::WhenAllowed, tuneFolder());
    StartupWarmUp warmUp;
    std::unique_ptr<QApplication> app;
    // Ends the warm-up's Qt part before the QApplication ends.
    StartupWarmUpJoin joinWarmUp{warmUp};
    // The title's pictures are decoded while the fonts are read.
    ScreenPicturesAhead titlePictures{kTitlePicture, kStartPicture};
};

// The real back-ends and the game wired to them, declared in the order they
// must come to life; they end in reverse.
struct Program::BackEnds {
    explicit BackEnds(AudioOutput& output) : audio(output) {}

    AudioOutput& audio;
    HiddenWindowStores hiddenStores;
    QtMessageBoxes boxes;
    SdlSoundCues sounds{audio};
    FluidMusicPlayer battleMusic{audio};
    // Heard only on the about screen: its synth waits for it.
    FluidMusicPlayer aboutMusic{audio, FluidMusicPlayer::SynthWhen::FirstPlay};
    std::unique_ptr<RestorableDisplay> display = makeDisplaySettings();
    RestoreSizeAtExit restoreOnExit{*display};
    DesktopShell shell;
    QtModalScreens modal;
    QtApplication application;
    QtFileDialogs files;
    FilePictures pictures;
    RealClock clock;
    std::unique_ptr<Game> game;
};

Program::Program(int& argc, char** argv) : start_(std::make_unique<Start>(argc, argv))
{
    nameApplication();
    // The back-ends need no fonts: made while the warm-up reads them.
    backEnds_ = std::make_unique<BackEnds>(*start_->audio);
    start_->warmUp.fontsReady();
    BackEnds& b = *backEnds_;
    setErrorBox(&b.boxes);
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    try {
        b.game = std::make_unique<Game>(GamePorts{b.sounds, b.battleMusic, b.aboutMusic, *b.display, b.shell, b.boxes,
                                                  b.files, b.modal, b.application, b.pictures, b.clock, programFolder});
    } catch (const PlatformError& e) {
        // A tune that a screen opens while it is built is missing: the game cannot start.
        b.boxes.error(e.what());
        return;
    }
    b.modal.setGame(b.game.get());
}

Program::~Program()
{
    if (backEnds_)
        backEnds_->game.reset();
    setErrorBox(nullptr);
    // The sources first, then the output, which waits for its start-up
    // thread: all of it before the QApplication ends.
    backEnds_.reset();
    start_->audio.reset();
}

bool Program::started() const { return backEnds_->game != nullptr; }

TitleScreen& Program::showTitle()
{
    TitleScreen& title = backEnds_->game->title();
    new AfterFirstPaint(title, backEnds_->audio);
    title.placeOnScreen();
    title.show();
    return title;
}

} // namespace kordevan
