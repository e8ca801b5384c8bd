/*
 * Each Timer gets a QTimer at its first timerChanged(), held in timers_ until timerRemoved() or
 * the destructor deletes it. A timeout calls back into Timer::fire() with firing_ set to that
 * timer. timerRemoved() compares against firing_ to choose between deleting at once and
 * deleteLater().
 */
#include "toolkit/real_clock.h"

#include <QTimer>

namespace kordevan {

RealClock::~RealClock()
{
    for (auto& [timer, qtimer] : timers_)
        delete qtimer;
}

void RealClock::timerChanged(Timer& timer)
{
    // For a timer not seen before, operator[] adds a null entry, which the test below fills in.
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer;
        qtimer->setTimerType(Qt::PreciseTimer);
        Timer* target = &timer;
        QObject::connect(qtimer, &QTimer::timeout, [this, target] {
            firing_ = target;
            target->fire();
            firing_ = nullptr;
        });
    }
    // start() restarts the countdown of a running timer.
    if (timer.enabled() && timer.interval() > 0)
        qtimer->start(timer.interval());
    else
        qtimer->stop();
}

void RealClock::timerRemoved(Timer& timer)
{
    const auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    QTimer* qtimer = it->second;
    timers_.erase(it);
    qtimer->stop();
    qtimer->disconnect();
    // A timer removed from its own tick handler is still inside its QTimer.
    if (firing_ == &timer)
        qtimer->deleteLater();
    else
        delete qtimer;
}

bool RealClock::isRunning(const Timer& timer) const
{
    const auto it = timers_.find(&timer);
    return it != timers_.end() && it->second->isActive();
}

} // namespace kordevan
