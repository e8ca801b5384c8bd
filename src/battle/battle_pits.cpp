// Wolf pits: pit markers, entering a pit and the strike.

#include "battle/battle.h"

namespace kordevan {

void Battle::ruchnadoly(int, int) {}
void Battle::pitMarkerMouseDown(int) {}
void Battle::pitMarkerClick(int) {}
void Battle::wylaczdol(int, int) {}
int Battle::random(int) { return 0; }

} // namespace kordevan
