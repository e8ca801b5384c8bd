#include "display/watchdog_spawner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
// POSIX's sigset_t and its functions are <signal.h>'s; <csignal> promises only C's part.
#include <signal.h> // NOLINT(modernize-deprecated-headers)
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kordevan {

std::optional<SpawnedWatchdog> spawnWatchdog(const std::string& program, const std::string& displayName)
{
    int ends[2];
    // Close-on-exec: nothing else the game starts (a mail program) may keep
    // the game's end open, or the watchdog would never see the game go.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        std::fprintf(stderr, "kordevan: cannot start the screen size guard: %s\n", std::strerror(errno));
        return std::nullopt;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[1], 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A session of its own: Ctrl+C, Ctrl+\ or a closed terminal reach the
    // game's process group, never the watchdog that must outlive it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string arg0 = program;
    std::string arg1 = displayName;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        std::fprintf(stderr,
                     "kordevan: cannot start %s: %s; the screen size is put back only when the game ends by itself\n",
                     program.c_str(), std::strerror(error));
        return std::nullopt;
    }
    return SpawnedWatchdog{ends[0], pid};
}

} // namespace kordevan
