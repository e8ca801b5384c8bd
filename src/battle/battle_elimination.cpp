// Elimination: a unit with no men left leaves the board at the clock's next tick.

#include "battle/battle.h"
#include "base/sound_cue_names.h"
#include "battle/geometry.h"

#include <array>

namespace kordevan {

namespace {

// The order in which elimination visits the units.
constexpr std::array<int, kUnits> kEliminationOrder{20, 21, 19, 18, 17, 16, 15, 3,  4, 5,
                                                    6,  7,  8,  9,  10, 11, 12, 13, 14};
static_assert(namesEachUnitOnce(kEliminationOrder));

} // namespace

void Battle::removeFallenUnits()
{
    for (int image : kEliminationOrder) {
        if (state_.strength[unitByImage(image)->strengthSlot] > 0)
            continue;
        if (board_.sprite(image).visible)
            ports_.sounds.play(storedName(Cue::Death), CueMode::Async);
        board_.setVisible(image, false);
        board_.place(image, kParking.dLeft, kParking.dTop);
    }
}

} // namespace kordevan
