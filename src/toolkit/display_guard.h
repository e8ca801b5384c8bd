#pragma once

// The watch on a changed screen size, shared by the game and by
// kordevan-display-guard, the small process that puts the size back when the
// game ends without doing it itself (SIGKILL, a crash, any signal the game
// does not catch).
//
// The game starts the guard before its first change and keeps one end of a
// socket; the guard reads the other end on its standard input. Before and
// after every request the game writes what it would have put back if it
// vanished at that moment:
//   "watch SW SH W H [W H ...]\n"  put SWxSH back if the screen shows one of
//                                  the sizes W x H that the game set (or is
//                                  setting)
//   "release\n"                    nothing of the game's is in force
// When the socket closes (the game is gone, however it ended), the guard
// follows the last complete line and ends. It restores only while the
// screen still shows a size the game set: a size the player chose
// meanwhile is theirs, and the guard leaves it alone.

#include "base/ports.h"

#include <optional>
#include <string>
#include <vector>

namespace kordevan {

// What the game has changed and would put back.
struct DisplayWatch {
    std::optional<ScreenSize> saved; // the size to put back; none: nothing of ours in force
    std::vector<ScreenSize> ours;    // sizes the game set or is setting

    bool active() const { return saved.has_value(); }
    friend bool operator==(const DisplayWatch&, const DisplayWatch&) = default;
};

// The line that tells the guard about `watch`.
std::string watchLine(const DisplayWatch& watch);

// Reads the guard's orders as they arrive, in pieces of any size.
class WatchReader {
public:
    void feed(const char* data, std::size_t size);
    // The state of the last complete, well-formed line (nothing active
    // before the first). A malformed line changes nothing.
    const DisplayWatch& watch() const { return watch_; }

private:
    void takeLine(const std::string& line);

    std::string partial_;
    bool overlong_ = false;
    DisplayWatch watch_;
};

// The screen as the put-back needs it; the guard's is XRandR, a test's a fake.
class ScreenSizer {
public:
    virtual ~ScreenSizer() = default;
    // 0x0 when the size cannot be told.
    virtual ScreenSize currentSize() = 0;
    virtual bool setSize(ScreenSize size) = 0;
};

enum class PutBack {
    NothingInForce, // nothing was changed, or the screen already has the saved size
    LeftToPlayer,   // the screen shows a size the game did not set: not ours to undo
    Done,
    Failed,
};

// The one rule for putting the size back, for the game's own restore at its
// end and for the guard: only while the screen shows a size the game set.
PutBack putBackIfOurs(const DisplayWatch& watch, ScreenSizer& screen);

// The guard's life: reads orders from `orders` until it closes, then puts the
// size back by the last order and returns. `server` is the X connection's
// descriptor (-1: none); when it becomes readable serverAlive() is asked, and
// a server that has gone ends the watch, since there is no screen left to put
// back. Returns what was done.
PutBack watchUntilGone(int orders, int server, bool (*serverAlive)(void*), void* context, ScreenSizer& screen);

// The game's end of the link. start() launches the guard program with its own
// connection to displayName; without the program the game goes on unguarded.
class DisplayGuardLink {
public:
    DisplayGuardLink() = default;
    ~DisplayGuardLink();
    DisplayGuardLink(const DisplayGuardLink&) = delete;
    DisplayGuardLink& operator=(const DisplayGuardLink&) = delete;

    // Does nothing when already started. False when the guard cannot be
    // launched (a line on standard error says why, once).
    bool start(const std::string& program, const std::string& displayName);
    bool running() const { return socket_ >= 0; }
    // The guard's process id (-1 when none), for a look from outside.
    int pid() const { return pid_; }
    // Tells the guard the current watch; a guard that has gone is forgotten.
    void send(const DisplayWatch& watch);

private:
    void forget();

    int socket_ = -1;
    int pid_ = -1;
    bool triedOnce_ = false;
};

} // namespace kordevan
