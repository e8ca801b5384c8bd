// The information panel: what a press on a unit or a pit shows, and the
// figures a unit's press records for its side's next attack.

#include "battle/battle.h"

#include <string>

namespace kordevan {

void Battle::unitMouseDown(int image)
{
    const UnitRow& row = *unitByImage(image);
    const Sprite& unit = board_.sprite(image);
    const std::int32_t strength = state_.strength[row.strengthSlot];
    panel_.label1 = row.caption;
    panel_.label3 = std::to_string(row.attack);
    panel_.label5 = std::to_string(row.defence);
    panel_.label9.clear();
    panel_.label10.clear();
    panel_.label8 = std::to_string(strength);
    if (row.side == Side::Union) {
        state_.selectedUnionAttack = row.attack;
        state_.selectedUnionStrength = strength;
        if (state_.mayAttackUnion[row.flagSlot] == 1)
            atakuj(unit.left, unit.top);
    } else {
        state_.selectedOrderLeft = unit.left;
        state_.selectedOrderTop = unit.top;
        state_.selectedOrderAttack = row.attack;
        state_.selectedOrderStrength = strength;
        if (state_.mayAttackOrder[row.flagSlot] == 1)
            atakuj1(state_.selectedOrderLeft, state_.selectedOrderTop);
    }
}

void Battle::pitMouseDown(int)
{
    // The figures of the last unit pressed stay under the pit's two lines.
    panel_.label1 = "Wilcze doly";
    panel_.label9 = "Zadają straty ciezkim jednostkom";
}

} // namespace kordevan
