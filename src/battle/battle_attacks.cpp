// Attack markers and attack resolution.

#include "battle/battle.h"

namespace kordevan {

void Battle::atakuj(int, int) {}
void Battle::atakuj1(int, int) {}
void Battle::wykonanyatak(int, int) {}
void Battle::wykonanyatak2(int, int) {}
void Battle::attackMarkerMouseDown(int) {}
void Battle::Image47Click() {}
void Battle::Image52Click() {}

} // namespace kordevan
