/*
 * Keeps one entry per running timer and steps time from one due tick to the next.
 */
#include "base/virtual_clock.h"

#include <algorithm>

namespace kordevan {

VirtualClock::Entry* VirtualClock::find(Timer& timer)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
    return it == entries_.end() ? nullptr : &*it;
}

void VirtualClock::timerChanged(Timer& timer)
{
    timerRemoved(timer);
    // An interval of 0 would stay due forever and trap advance() in its loop.
    if (timer.enabled() && timer.interval() > 0)
        entries_.push_back({&timer, now_ + timer.interval(), nextOrder_++});
}

void VirtualClock::timerRemoved(Timer& timer)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t end = now_ + ms;
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > end)
            break;
        Timer* timer = next->timer;
        now_ = std::max(now_, next->due);
        // Rescheduled before firing, because the handler may change entries_ and invalidate next,
        // and a nested advance() must not repeat this tick.
        next->due += timer->interval();
        timer->fire();
    }
    // A nested advance(200) at 50 inside advance(100) from 0 leaves 250; time never falls back to
    // 100.
    now_ = std::max(now_, end);
}

} // namespace kordevan
