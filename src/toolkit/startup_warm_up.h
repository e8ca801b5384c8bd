#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kordevan {

// Reads, on a thread of its own, what the title screen would otherwise wait
// for on the game's thread: the system's font configuration while Qt starts,
// then, once the application object exists, the list of Qt's picture format
// plugins (each read once per process). Qt must not be touched before its
// application object is made on the game's thread: the thread waits for
// qtStarted() before it reads the plugins.
// Create it first thing in main() and call qtStarted() right after the
// QApplication; wait() (or the destructor) joins it before the first screen
// is built.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    void qtStarted();
    void wait();

private:
    // Qt's part, once it may run; false when wait() came first.
    bool waitForQt();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool qtStarted_ = false; // guarded by mutex_
    bool waiting_ = false;   // guarded by mutex_
    std::thread thread_;
};

} // namespace kordevan
