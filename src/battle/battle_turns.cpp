// The turn cycle, the turn clock and the defeat check.

#include "battle/battle.h"

#include <array>
#include <string>

namespace kordevan {

namespace {

// The banner that opens each side's turn, indexed by Side.
constexpr std::array<const char*, 2> kBanners{"system/tura2.bmp", "system/tura1.bmp"};

} // namespace

void Battle::endTurn()
{
    if (settings_.clockCountsDown())
        state_.clockSeconds = settings_.turnLength;
    const Side next = state_.unionTurn ? Side::Order : Side::Union;
    for (Side side : {Side::Union, Side::Order}) {
        state_.side(side).mayMove.fill(side == next);
        state_.side(side).mayAttack.fill(side == next);
    }
    state_.unionTurn = next == Side::Union;
    turnHasBegun_ = true;
    turnClockTimer_.setEnabled(false);
    // A banner that cannot be read ends the end of turn here, with the flags
    // already handed over and the clock stopped; the markers stay.
    ports_.banner.load(settings_.appDir + kBanners[index(next)]);
    ports_.screens.showModal(ScreenId::TurnBanner); // its click starts Timer1 again
    hideAllMarkers();
}

void Battle::tickTurnClock()
{
    if (settings_.clockCountsUp()) {
        removeFallenUnits();
        state_.clockSeconds += 1;
        // 59 ticks make a minute on this clock; seconds left over from a
        // count-down (say 75) start a new minute at once instead of climbing on.
        if (state_.clockSeconds >= 59) {
            state_.clockSeconds = 0;
            state_.clockMinutes += 1;
        }
    }
    if (settings_.clockCountsDown()) {
        removeFallenUnits();
        state_.clockSeconds -= 1;
        if (state_.clockSeconds == 0)
            endTurn();
    }
    panel_.clockSeconds = std::to_string(state_.clockSeconds);
    panel_.clockMinutes = std::to_string(state_.clockMinutes);
    checkDefeat();
    // Both sides falling at once show the victory screen twice, the Order's first.
    for (Side loser : {Side::Union, Side::Order}) {
        if (!state_.side(loser).defeated)
            continue;
        state_.unionWon = loser == Side::Order;
        ports_.screens.showModal(ScreenId::Victory);
    }
}

void Battle::checkDefeat()
{
    std::array<bool, 2> stands{};
    for (const UnitRow& row : kRoster)
        if (board_.sprite(row.image).visible)
            stands[index(row.side)] = true;
    for (Side side : {Side::Union, Side::Order})
        if (!stands[index(side)])
            state_.side(side).defeated = true;
}

void Battle::hideAllMarkers()
{
    // Attack markers of both sides, move markers and pit markers.
    for (const FamilyRun& run : kFamilyRuns)
        if (isMarker(run.family))
            board_.setVisible(run.family, false);
}

} // namespace kordevan
