// Start-up probe: starts either a bare Qt window or the game, and ends as
// soon as that first window has been painted. Timed as a whole process by
// startup.sh, the two modes show what the game adds to Qt's own start.
//
//   startup_probe --bare   QApplication and an empty 518x438 window, with the
//                          names the game gives itself
//   startup_probe --game   the game started as its main() starts it
//                          (kordevan::Program), up to its title screen
//
// Run it from the game's folder (<build>/run): the game opens its tunes
// relative to the working folder. The program's own folder does not matter
// for the title screen (its pictures are resources).
//
// It prints one line, "<mode> painted_ms=<ms since main> exit_ms=<ms since
// main when everything is destroyed>". After the paint the probe leaves the
// event loop and ends the normal way: the game's parts are destroyed, and the
// audio output waits there for its start-up thread (SDL and the soundfont)
// if that is still busy, so exit_ms - painted_ms shows that wait.
//
// --quick-exit ends the process right after the paint with _exit(), skipping
// every destructor, to time start-up alone.

#include "app/program.h"
#include "screens/title_screen.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point g_start = Clock::now();

double msSinceStart() { return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count(); }

// Leaves the event loop once the watched window has handled its first paint.
// The quit is queued, so the whole repaint (children and flush to the
// window system) completes first.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, bool quickExit) : quickExit_(quickExit) { window.installEventFilter(this); }

    double paintedMs() const { return paintedMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paintedMs_ < 0) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [this] {
                paintedMs_ = msSinceStart();
                if (onPainted)
                    onPainted();
                if (quickExit_) {
                    std::fflush(stdout);
                    _exit(0);
                }
                QCoreApplication::quit();
            });
        }
        return false;
    }

public:
    std::function<void()> onPainted;

private:
    bool quickExit_;
    double paintedMs_ = -1;
};

int usage()
{
    std::fprintf(stderr, "usage: startup_probe --bare|--game [--quick-exit]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    bool game = false;
    bool bare = false;
    bool quickExit = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0)
            game = true;
        else if (std::strcmp(argv[i], "--bare") == 0)
            bare = true;
        else if (std::strcmp(argv[i], "--quick-exit") == 0)
            quickExit = true;
        else
            return usage();
    }
    if (game == bare)
        return usage();

    // The game starts as its own main() starts it; the bare window gets only
    // the names the game gives itself.
    std::unique_ptr<QApplication> app;
    std::unique_ptr<kordevan::Program> program;
    if (game) {
        program = std::make_unique<kordevan::Program>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        kordevan::nameApplication();
    }

    const char* mode = game ? "game" : "bare";
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FirstPaint> watcher;
    if (bare) {
        window = std::make_unique<QWidget>();
        window->resize(518, 438);
        watcher = std::make_unique<FirstPaint>(*window, quickExit);
        window->show();
    } else {
        if (!program->started())
            return 1;
        QWidget& title = program->showTitle();
        watcher = std::make_unique<FirstPaint>(title, quickExit);
    }
    watcher->onPainted = [&] {
        std::printf("%s painted_ms=%.1f", mode, watcher->paintedMs());
        if (quickExit)
            std::printf("\n");
    };
    const int result = QApplication::exec();
    // Teardown is part of the run: the audio output waits for its start-up
    // thread here when that is still busy.
    watcher.reset();
    program.reset();
    window.reset();
    std::printf(" exit_ms=%.1f\n", msSinceStart());
    return result;
}
