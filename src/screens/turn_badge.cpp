/*
 * Derives the turn number, clock text, warning mark and spent units from the battle state.
 * TurnCount compares the side to move with the one it saw last, so two hand-overs between calls to
 * observe() would go uncounted. The turn number passed in gates the rest: below 1, badgeOf()
 * returns a default badge and spentUnits() an empty list.
 */
#include "screens/turn_badge.h"

#include "battle/card_lines.h"

#include <algorithm>
#include <cstdlib>

namespace kordevan {

void TurnCount::observe(const BattleState& state)
{
    // An end of turn always hands the turn over, so the side changes.
    if (state.unionTurn == unionTurn_)
        return;
    unionTurn_ = state.unionTurn;
    // Never cleared again, so a later newGame() restarts at 1 instead of 0.
    handedOver_ = true;
    ++turn_;
}

std::string clockText(const BattleState& state, const Settings& settings)
{
    auto twoDigits = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (settings.clockCountsDown()) {
        // A clock that started at 0 or below goes on below 0.
        const long long left = state.clockSeconds;
        const long long size = std::llabs(left);
        return (left < 0 ? "\u2212" : "") + std::to_string(size / 60) + ":" + twoDigits(size % 60);
    }
    return std::to_string(state.clockMinutes) + ":" + twoDigits(state.clockSeconds);
}

FeedbackSnapshot::Badge badgeOf(const BattleState& state, const Settings& settings, int turn)
{
    FeedbackSnapshot::Badge badge;
    if (turn < 1)
        return badge;
    badge.shown = true;
    badge.side = sideName(state.sideOnTheMove());
    badge.turn = turn;
    badge.clock = clockText(state, settings);
    // Seconds 5 down to 1 warn; 0 and below do not.
    badge.warning = settings.clockCountsDown() && state.clockSeconds >= 1 && state.clockSeconds <= kWarningSeconds;
    return badge;
}

std::vector<int> spentUnits(const Battle& battle, int turn)
{
    std::vector<int> spent;
    if (turn < 1)
        return spent;
    const BattleState& state = battle.state();
    const Side moving = state.sideOnTheMove();
    const SideState& side = state.side(moving);
    for (const UnitRow& row : kRoster) {
        if (row.side != moving || !battle.board().sprite(row.image).visible)
            continue;
        // Either flag still set keeps a unit off the list.
        if (!side.mayMove[row.flagSlot] && !side.mayAttack[row.flagSlot])
            spent.push_back(row.image);
    }
    std::sort(spent.begin(), spent.end());
    return spent;
}

} // namespace kordevan
