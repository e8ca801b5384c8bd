/*
 * Checks that timers on a VirtualClock fire from inside advance, at their due times and in time
 * order, so nothing waits on real time. Handlers read clock.now() as they run, which shows that
 * the clock stands at the tick's own time and not at the end of the span. A handler may also
 * switch its own timer off or advance the clock again.
 */
#include "base/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kordevan;

TEST(VirtualClock, FiresOnlyWhenAdvancedAndInTimeOrder)
{
    VirtualClock clock;
    std::vector<std::string> fired;
    Timer slow(clock, "slow", 1000, true);
    Timer fast(clock, "fast", 200, true);
    slow.setHandler([&] { fired.push_back("slow@" + std::to_string(clock.now())); });
    fast.setHandler([&] { fired.push_back("fast@" + std::to_string(clock.now())); });

    EXPECT_TRUE(fired.empty());
    clock.advance(199);
    EXPECT_TRUE(fired.empty());
    // The span ends at 1000, where both timers are due. The one constructed first goes first, as
    // at 300 in the nested test below.
    clock.advance(801);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"fast@200", "fast@400", "fast@600", "fast@800", "slow@1000", "fast@1000"}));
}

TEST(VirtualClock, EnablingRestartsTheCountdownAndDisablingStopsIt)
{
    VirtualClock clock;
    int ticks = 0;
    Timer timer(clock, "t", 1000, false);
    timer.setHandler([&] { ++ticks; });
    clock.advance(5000);
    EXPECT_EQ(ticks, 0);

    clock.advance(300);
    timer.setEnabled(true); // due at 6300
    clock.advance(999);
    EXPECT_EQ(ticks, 0);
    clock.advance(1);
    EXPECT_EQ(ticks, 1);

    timer.setHandler([&] {
        ++ticks;
        timer.setEnabled(false);
    });
    // Ten due times, 7300 to 16300, lie in this span; the handler switches its timer off at the
    // first, so only one tick is added.
    clock.advance(10000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.enabled());
}

TEST(VirtualClock, NestedAdvanceMovesTheSameClock)
{
    VirtualClock clock;
    std::vector<long> at;
    Timer outer(clock, "outer", 100, true);
    Timer other(clock, "other", 150, true);
    bool nested = false;
    outer.setHandler([&] {
        at.push_back(clock.now());
        if (!nested) {
            nested = true;
            clock.advance(250); // a modal screen's loop moving time from inside a tick
        }
    });
    other.setHandler([&] { at.push_back(-clock.now()); });
    clock.advance(400);
    // Inner span: 100 -> 350 fires other@150, outer@200, outer@300, other@300.
    // The outer call then goes on up to 400.
    EXPECT_EQ(at, (std::vector<long>{100, -150, 200, 300, -300, 400}));
    // The outer call's end is fixed at 400: adding the 300 it still had to go to the nested call's
    // 350 would give 650.
    EXPECT_EQ(clock.now(), 400);
}
