#include "display/watchdog_link.h"

#include "display/watchdog_spawner.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kordevan {

WatchdogLink::~WatchdogLink()
{
    // The watchdog reads the end of its orders and, released, ends at once;
    // it is not waited for.
    if (socket_ >= 0)
        ::close(socket_);
}

bool WatchdogLink::start(const std::string& program, const std::string& displayName)
{
    if (socket_ >= 0)
        return true;
    if (triedOnce_)
        return false;
    triedOnce_ = true;
    const std::optional<SpawnedWatchdog> spawned = spawnWatchdog(program, displayName);
    if (!spawned)
        return false;
    socket_ = spawned->socket;
    pid_ = spawned->pid;
    return true;
}

void WatchdogLink::send(const DisplayWatch& watch)
{
    if (socket_ < 0)
        return;
    const std::string line = watchLine(watch);
    std::size_t sent = 0;
    while (sent < line.size()) {
        // No SIGPIPE when the watchdog has gone: the game goes on unguarded.
        const ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            forget();
            return;
        }
    }
}

void WatchdogLink::forget()
{
    ::close(socket_);
    socket_ = -1;
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, WNOHANG);
    pid_ = -1;
}

} // namespace kordevan
