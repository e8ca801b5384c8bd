#pragma once

namespace kordevan {

// Limits the program to three malloc arenas: the game's thread keeps the main
// one, the first two threads to allocate (the sound output's start and the
// warm-up) get one each, and every later thread shares them. Called before
// any thread starts (Program does it first); a limit the player's environment
// sets (MALLOC_ARENA_MAX, or arena_max in GLIBC_TUNABLES) stays.
void limitMallocArenas();

} // namespace kordevan
