#pragma once

// The size watchdog: the life of kordevan-display-guard, the small process
// that puts the screen size back when the game ends without doing it itself
// (SIGKILL, a crash, any signal the game does not catch).
//
// The game starts it before its first change of size and keeps one end of a
// socket (watchdog_link.h); the watchdog reads the other end, the orders of
// watch_protocol.h. When the socket closes (the game is gone, however it
// ended), the watchdog follows the last complete order and ends. It restores
// only by the put-back rule (put_back.h).

#include "display/put_back.h"

namespace kordevan {

// Reads orders from `orders` until it closes, then puts the size back by the
// last order and returns. `server` is the X connection's descriptor (-1:
// none); when it becomes readable serverAlive() is asked, and a server that
// has gone ends the watch, since there is no screen left to put back.
// Returns what was done.
PutBack runSizeWatchdog(int orders, int server, bool (*serverAlive)(void*), void* context, ScreenSizer& screen);

} // namespace kordevan
