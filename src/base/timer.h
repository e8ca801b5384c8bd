#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kordevan {

class Clock;

// A timer of a screen (Timer1, Timer2, ...). Enabling it or changing its
// interval starts a fresh countdown; it then fires every interval while
// enabled. Which clock drives it (Qt's event loop, or the virtual clock of
// the driver and the tests) is decided by whoever creates it.
class Timer {
public:
    Timer(Clock& clock, std::string name, int intervalMs, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setInterval(int ms);
    void setEnabled(bool on);

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // Runs the tick handler through runGuarded(); called by the clock.
    void fire();

private:
    Clock& clock_;
    std::string name_;
    int interval_;
    bool enabled_;
    std::function<void()> handler_;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The timer was created, enabled, disabled or given a new interval.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerRemoved(Timer& timer) = 0;
};

} // namespace kordevan
