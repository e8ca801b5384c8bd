// Memory floor probe: what the battle screen's memory cannot go below. It
// shows one plain window of the battle screen's size and plays the battle's
// tune through the game's own sound output and music player (the same
// libraries, the same cut-down soundfont, the same synth settings), with no
// screen, picture or label of the game. After the given seconds of music it
// prints its peak and current resident memory and ends.
//
//   memory_floor_probe [SECONDS]      (default 5; run from the game's folder)
//
// peak_memory.sh --floor runs it beside the game, on the same display.

#include "app/malloc_arena.h"
#include "app/program.h"
#include "media/audio_output.h"
#include "media/fluid_music_player.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 if it is missing.
long statusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (seconds < 0 || argc > 2) {
        std::fprintf(stderr, "usage: memory_floor_probe [SECONDS]\n");
        return 2;
    }
    if (!std::filesystem::is_regular_file("system/dumka.mid")) {
        std::fprintf(stderr, "memory_floor_probe: run it from the game's folder (no system/dumka.mid)\n");
        return 1;
    }
    kordevan::shareMallocArena();
    // The game's tunes decide the trimmed soundfont, as in the game.
    kordevan::AudioOutput audio(kordevan::AudioOutput::SynthStart::AtOnce,
                                (std::filesystem::current_path() / "system").string());
    QApplication app(argc, argv);
    kordevan::nameApplication();

    QWidget window;
    window.setWindowTitle(QStringLiteral("KORDEVAN"));
    window.setFixedSize(1024, 768);
    window.show();

    kordevan::FluidMusicPlayer music(audio);
    music.setFileName("system/dumka.mid");
    music.open();
    music.play();

    QTimer::singleShot(seconds * 1000, &app, [&] {
        std::printf("bare window with the battle's music, %d s: VmHWM %ld kB, VmRSS %ld kB, playing %s\n", seconds,
                    statusKb("VmHWM"), statusKb("VmRSS"), music.isPlaying() ? "yes" : "no");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
