// Move markers and carrying out a move.

#include "battle/battle.h"

namespace kordevan {

void Battle::unionUnitClick(int) {}
void Battle::orderUnitClick(int) {}
void Battle::moveMarkerMouseDown(int) {}

} // namespace kordevan
