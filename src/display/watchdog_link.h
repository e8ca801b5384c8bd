#pragma once

#include "display/watch_protocol.h"

#include <string>

namespace kordevan {

// The game's end of the link to its size watchdog (size_watchdog.h). start()
// launches the watchdog program with its own connection to displayName;
// without the program the game goes on unguarded.
class WatchdogLink {
public:
    WatchdogLink() = default;
    ~WatchdogLink();
    WatchdogLink(const WatchdogLink&) = delete;
    WatchdogLink& operator=(const WatchdogLink&) = delete;

    // Does nothing when already started. False when the watchdog cannot be
    // launched (a line on standard error says why, once).
    bool start(const std::string& program, const std::string& displayName);
    bool running() const { return socket_ >= 0; }
    // The watchdog's process id (-1 when none), for a look from outside.
    int pid() const { return pid_; }
    // Tells the watchdog the current watch; a watchdog that has gone is forgotten.
    void send(const DisplayWatch& watch);

private:
    void forget();

    int socket_ = -1;
    int pid_ = -1;
    bool triedOnce_ = false;
};

} // namespace kordevan
