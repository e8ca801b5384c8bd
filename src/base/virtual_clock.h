#pragma once

#include "base/timer.h"

#include <cstdint>
#include <vector>

namespace kordevan {

// Time that passes only when advance() is called: the driver's and the tests'
// clock. Timers fire at their due times in time order (ties in the order the
// timers were started).
class VirtualClock : public Clock {
public:
    void timerChanged(Timer& timer) override;
    void timerRemoved(Timer& timer) override;

    // Fires every timer that falls due within the next ms milliseconds. A
    // handler may itself advance the clock (a modal screen's loop does); the
    // outer call then goes on with whatever is left of its own span.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }

private:
    struct Entry {
        Timer* timer;
        std::int64_t due;
        std::uint64_t order;
    };
    Entry* find(Timer& timer);

    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

} // namespace kordevan
