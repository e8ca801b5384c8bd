// The information panel: what a press on a unit or a pit shows, and the
// figures a unit's press records for its side's next attack.

#include "battle/battle.h"

#include <string>

namespace kordevan {

void Battle::selectUnit(int image)
{
    const UnitRow& row = *unitByImage(image);
    const Sprite& unit = board_.sprite(image);
    const std::int32_t strength = state_.strength[row.strengthSlot];
    panel_.kind = row.caption;
    panel_.attack = std::to_string(row.attack);
    panel_.defence = std::to_string(row.defence);
    panel_.secondLine.clear();
    panel_.thirdLine.clear();
    panel_.men = std::to_string(strength);
    SideState& own = state_.side(row.side);
    if (rulesOf(row.side).pressRecordsCell) {
        own.selectedLeft = unit.left;
        own.selectedTop = unit.top;
    }
    own.selectedAttack = row.attack;
    own.selectedStrength = strength;
    if (state_.mayAttack(row))
        layAttackMarkers(row.side, unit.left, unit.top);
}

void Battle::describePit()
{
    // The figures of the last unit pressed stay under the pit's two lines.
    panel_.kind = "Wilcze doly";
    panel_.secondLine = "Zadają straty ciezkim jednostkom";
}

} // namespace kordevan
