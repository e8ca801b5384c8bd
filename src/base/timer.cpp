/*
 * Passes each real change of a timer's state on to its clock, which does the counting and calls
 * back through fire().
 */
#include "base/timer.h"

#include "base/entry_point.h"

namespace kordevan {

Timer::Timer(Clock& clock, std::string name, int intervalMs, bool enabled)
    : clock_(clock),
      name_(std::move(name)),
      interval_(intervalMs),
      enabled_(enabled)
{
    clock_.timerChanged(*this);
}

Timer::~Timer() { clock_.timerRemoved(*this); }

void Timer::setInterval(int ms)
{
    // Setting the current value again must not reach the clock, which would restart the countdown.
    if (ms == interval_)
        return;
    interval_ = ms;
    clock_.timerChanged(*this);
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    clock_.timerChanged(*this);
}

void Timer::fire()
{
    if (handler_)
        runGuarded(handler_);
}

} // namespace kordevan
