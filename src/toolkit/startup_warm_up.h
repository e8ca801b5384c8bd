#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kordevan {

// Reads, on a thread of its own, what the title screen would otherwise wait
// for on the game's thread: the system's font configuration while Qt starts,
// then, once the application object exists, Qt's list of fonts and the list
// of its picture format plugins (each read once per process, under Qt's own
// locks); on X11 and Wayland it also connects Qt's session bus, on one more
// thread, for the accessibility bridge that the first label waits for. Qt
// must not be touched before its application object is made on the game's
// thread: the thread waits for qtStarted() before its Qt part.
//
// Create it first thing in main() and call qtStarted() right after the
// QApplication. fontsReady() waits for the fonts (fontconfig's configuration
// and Qt's list): the game's thread must not begin them a second time, so call
// it before the first screen is built. The picture plugins are read beside
// the first screens; wait() (or the destructor) joins the thread.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    void qtStarted();
    void fontsReady();
    void wait();

private:
    // Qt's part, once it may run; false when wait() came first.
    bool waitForQt();
    void connectSessionBusAhead();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool fontsRead_ = false; // guarded by mutex_
    bool qtStarted_ = false; // guarded by mutex_
    bool waiting_ = false;   // guarded by mutex_
    std::thread thread_;
    std::thread sessionBus_; // made and joined by thread_ once Qt has started
};

// Joins a warm-up when it goes out of scope. Declared right after the
// QApplication, it ends the warm-up's Qt part before the QApplication ends,
// on every way out of main().
class StartupWarmUpJoin {
public:
    explicit StartupWarmUpJoin(StartupWarmUp& warmUp) : warmUp_(warmUp) {}
    ~StartupWarmUpJoin() { warmUp_.wait(); }
    StartupWarmUpJoin(const StartupWarmUpJoin&) = delete;
    StartupWarmUpJoin& operator=(const StartupWarmUpJoin&) = delete;

private:
    StartupWarmUp& warmUp_;
};

} // namespace kordevan
