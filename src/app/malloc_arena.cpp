#include "app/malloc_arena.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace kordevan {

void shareMallocArena()
{
    // The game's few threads (the warm-up, the audio start and callback,
    // Qt's own) allocate little after start-up, yet each would keep an
    // arena of its own, mostly free, for the rest of the run. Three arenas
    // (the start-up threads' own) spared the game's thread some waits on
    // the lock while Qt starts, about a millisecond to the title, within the
    // noise, for 0.6 MB more at the battle.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max")))
        return;
    mallopt(M_ARENA_MAX, 1);
}

} // namespace kordevan
