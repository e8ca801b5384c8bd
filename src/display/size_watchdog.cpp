#include "display/size_watchdog.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace kordevan {

namespace {

void pause(long milliseconds)
{
    timespec left{0, milliseconds * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

} // namespace

PutBack runSizeWatchdog(int orders, int server, bool (*serverAlive)(void*), void* context, ScreenSizer& screen)
{
    WatchReader reader;
    for (;;) {
        pollfd fds[2] = {{orders, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(fds, server >= 0 ? 2 : 1, -1) < 0) {
            // Only a passing shortage ends a wait early: never take it for
            // the game's end.
            if (errno != EINTR)
                pause(100);
            continue;
        }
        if (server >= 0 && fds[1].revents != 0 && !serverAlive(context))
            return PutBack::NothingInForce; // the server is gone, and its screen with it
        if (fds[0].revents == 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(orders, buffer, sizeof buffer);
        if (n > 0) {
            reader.feed(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        break; // closed: the game has ended, however it ended
    }
    return putBackIfOurs(reader.watch(), screen);
}

} // namespace kordevan
