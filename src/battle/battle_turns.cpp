// The turn cycle, the turn clock and the defeat check.

#include "battle/battle.h"

#include <string>

namespace kordevan {

namespace {

constexpr const char* kOrderBanner = "system/tura1.bmp";
constexpr const char* kUnionBanner = "system/tura2.bmp";

} // namespace

void Battle::BitBtn1Click()
{
    if (settings_.clockCountsDown())
        state_.clockSeconds = settings_.turnLength;
    const char* banner = nullptr;
    if (state_.unionTurn == 1) {
        state_.mayMoveOrder.fill(1);
        state_.mayAttackOrder.fill(1);
        state_.mayMoveUnion.fill(0);
        state_.mayAttackUnion.fill(0);
        state_.unionTurn = 0;
        banner = kOrderBanner;
    } else {
        state_.mayMoveUnion.fill(1);
        state_.unionTurn = 1;
        state_.mayMoveOrder.fill(0);
        state_.mayAttackOrder.fill(0);
        state_.mayAttackUnion.fill(1);
        banner = kUnionBanner;
    }
    timer1_.setEnabled(false);
    // A banner that cannot be read ends the end of turn here, with the flags
    // already handed over and the clock stopped; the markers stay.
    ports_.banner.load(settings_.appDir + banner);
    ports_.screens.showModal(ScreenId::TForm7); // its click starts Timer1 again
    wylwszystko();
}

void Battle::Timer1Timer()
{
    if (settings_.clockCountsUp()) {
        zniknij();
        state_.clockSeconds += 1;
        // 59 ticks make a minute on this clock; seconds left over from a
        // count-down (say 75) start a new minute at once instead of climbing on.
        if (state_.clockSeconds >= 59) {
            state_.clockSeconds = 0;
            state_.clockMinutes += 1;
        }
    }
    if (settings_.clockCountsDown()) {
        zniknij();
        state_.clockSeconds -= 1;
        if (state_.clockSeconds == 0)
            BitBtn1Click();
    }
    panel_.label12 = std::to_string(state_.clockSeconds);
    panel_.label11 = std::to_string(state_.clockMinutes);
    sprawdz();
    if (state_.unionDefeated == 1) {
        state_.winner = 0;
        ports_.screens.showModal(ScreenId::TForm9);
    }
    if (state_.orderDefeated == 1) {
        state_.winner = 1;
        ports_.screens.showModal(ScreenId::TForm9);
    }
}

void Battle::sprawdz()
{
    bool unionStands = false;
    bool orderStands = false;
    for (const UnitRow& row : kRoster)
        if (board_.sprite(row.image).visible)
            (row.side == Side::Union ? unionStands : orderStands) = true;
    if (!orderStands)
        state_.orderDefeated = 1;
    if (!unionStands)
        state_.unionDefeated = 1;
}

void Battle::wylwszystko()
{
    // Attack markers of both sides, move markers and pit markers.
    for (const FamilyRun& run : kFamilyRuns)
        if (isMarker(run.family))
            board_.setVisible(run.family, false);
}

} // namespace kordevan
