// Elimination: a unit with no men left leaves the board at the clock's next tick.

#include "battle/battle.h"
#include "battle/geometry.h"

#include <array>

namespace kordevan {

namespace {

constexpr const char* kDeathSound = "system\\wav\\smierc.wav";

// The order in which elimination visits the units.
constexpr std::array<int, kUnits> kEliminationOrder{20, 21, 19, 18, 17, 16, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

} // namespace

void Battle::zniknij()
{
    for (int image : kEliminationOrder) {
        if (state_.strength[unitByImage(image)->strengthSlot] > 0)
            continue;
        Sprite& unit = board_.sprite(image);
        if (unit.visible)
            ports_.sounds.play(kDeathSound, CueMode::Async);
        unit.visible = false;
        unit.top = kParking.dTop;
        unit.left = kParking.dLeft;
    }
}

} // namespace kordevan
