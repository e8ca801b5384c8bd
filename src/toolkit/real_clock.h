#pragma once

// Runs Timer objects on Qt's event loop: one QTimer each. Enabling a timer or
// changing its interval starts a fresh countdown; a timer with an interval of
// 0 or less never fires (as on the virtual clock). The clock must outlive the
// timers that use it.

#include "base/timer.h"

#include <unordered_map>

class QTimer;

namespace kordevan {

class RealClock : public Clock {
public:
    RealClock() = default;
    ~RealClock() override;
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    void timerChanged(Timer& timer) override;
    void timerRemoved(Timer& timer) override;

    // Whether the timer is counting down now.
    bool isRunning(const Timer& timer) const;

private:
    std::unordered_map<const Timer*, QTimer*> timers_;
    const Timer* firing_ = nullptr;
};

} // namespace kordevan
