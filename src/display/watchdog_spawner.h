#pragma once

#include <optional>
#include <string>

namespace kordevan {

// A size watchdog just started: the game's end of its order socket and its
// process id.
struct SpawnedWatchdog {
    int socket;
    int pid;
};

// Starts `program` (kordevan-display-guard) with its own connection to
// displayName, its orders on standard input and a session of its own, so
// that it outlives the game. None when it cannot be started (a line on
// standard error says why).
std::optional<SpawnedWatchdog> spawnWatchdog(const std::string& program, const std::string& displayName);

} // namespace kordevan
