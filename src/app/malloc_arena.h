#pragma once

namespace kordevan {

// Lets every thread of the program allocate from one malloc arena. Called
// before any thread starts (Program does it first); a limit the player's
// environment sets (MALLOC_ARENA_MAX, or arena_max in GLIBC_TUNABLES) stays.
void shareMallocArena();

} // namespace kordevan
