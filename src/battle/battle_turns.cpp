// The turn cycle, the turn clock and the defeat check.

#include "battle/battle.h"

#include <string>

namespace kordevan {

namespace {

constexpr const char* kOrderBanner = "system/tura1.bmp";
constexpr const char* kUnionBanner = "system/tura2.bmp";

} // namespace

void Battle::endTurn()
{
    if (settings_.clockCountsDown())
        state_.clockSeconds = settings_.turnLength;
    const char* banner = nullptr;
    if (state_.unionTurn) {
        state_.mayMoveOrder.fill(true);
        state_.mayAttackOrder.fill(true);
        state_.mayMoveUnion.fill(false);
        state_.mayAttackUnion.fill(false);
        state_.unionTurn = false;
        banner = kOrderBanner;
    } else {
        state_.mayMoveUnion.fill(true);
        state_.unionTurn = true;
        state_.mayMoveOrder.fill(false);
        state_.mayAttackOrder.fill(false);
        state_.mayAttackUnion.fill(true);
        banner = kUnionBanner;
    }
    turnClockTimer_.setEnabled(false);
    // A banner that cannot be read ends the end of turn here, with the flags
    // already handed over and the clock stopped; the markers stay.
    ports_.banner.load(settings_.appDir + banner);
    ports_.screens.showModal(ScreenId::TForm7); // its click starts Timer1 again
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
    if (state_.unionDefeated) {
        state_.unionWon = false;
        ports_.screens.showModal(ScreenId::TForm9);
    }
    if (state_.orderDefeated) {
        state_.unionWon = true;
        ports_.screens.showModal(ScreenId::TForm9);
    }
}

void Battle::checkDefeat()
{
    bool unionStands = false;
    bool orderStands = false;
    for (const UnitRow& row : kRoster)
        if (board_.sprite(row.image).visible)
            (row.side == Side::Union ? unionStands : orderStands) = true;
    if (!orderStands)
        state_.orderDefeated = true;
    if (!unionStands)
        state_.unionDefeated = true;
}

void Battle::hideAllMarkers()
{
    // Attack markers of both sides, move markers and pit markers.
    for (const FamilyRun& run : kFamilyRuns)
        if (isMarker(run.family))
            board_.setVisible(run.family, false);
}

} // namespace kordevan
