#pragma once

#include <thread>

namespace kordevan {

// Reads, on a thread of its own while Qt starts, what the title screen would
// otherwise wait for on the game's thread: the system's font configuration
// and the list of Qt's picture format plugins (each read once per process).
// Create it first thing in main(); wait() (or the destructor) joins it
// before the first screen is built.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    void wait();

private:
    std::thread thread_;
};

} // namespace kordevan
