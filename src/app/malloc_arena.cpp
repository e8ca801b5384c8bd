#include "app/malloc_arena.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace kordevan {

void limitMallocArenas()
{
    // The game's few threads (the warm-up, the audio start and callback,
    // Qt's own) allocate little after start-up, yet each would keep an
    // arena of its own, mostly free, for the rest of the run. With a single
    // arena, though, the game's thread waited on its lock while fontconfig
    // and SDL started beside Qt, for milliseconds when the machine was busy:
    // the two threads that start them allocate from arenas of their own.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max")))
        return;
    mallopt(M_ARENA_MAX, 3);
}

} // namespace kordevan
