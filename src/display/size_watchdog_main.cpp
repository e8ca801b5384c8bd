// kordevan-display-guard, the game's size watchdog: puts the screen size
// back when the game ends without doing it itself. The game starts it before
// its first change of size, with the X display's name as the only argument
// and its orders on standard input (see size_watchdog.h); it ends as soon as
// the game has gone and the size has been seen to.

#include "display/size_watchdog.h"
#include "display/xrandr_screen.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace kordevan;

namespace {

bool serverAlive(void* screen) { return static_cast<XrandrScreen*>(screen)->alive(); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kordevan-display-guard DISPLAY  (started by kordevan)\n");
        return 2;
    }
    // Signals meant for the game's terminal never come here (the watchdog has a
    // session of its own); these would only end the watch too early.
    for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGPIPE})
        std::signal(signal, SIG_IGN);
    // Keep no folder busy for as long as the game runs.
    [[maybe_unused]] const int ignored = chdir("/");

    // A connection of our own, opened now: the game's ends with the game.
    const std::unique_ptr<XrandrScreen> screen = XrandrScreen::open(argv[1]);
    if (!screen) {
        std::fprintf(stderr, "kordevan-display-guard: cannot reach the X server %s with RandR\n", argv[1]);
        return 1;
    }
    XrandrSizer sizer(*screen);
    const PutBack result = runSizeWatchdog(STDIN_FILENO, screen->descriptor(), &serverAlive, screen.get(), sizer);
    if (result == PutBack::Failed) {
        std::fprintf(stderr, "kordevan-display-guard: could not put the screen size back\n");
        return 1;
    }
    return 0;
}
