#pragma once

// The one rule for putting the screen size back, for the game's own restore
// at its end and for its size watchdog: only while the screen shows a size
// the game set. A size the player chose meanwhile is theirs.

#include "base/ports.h"
#include "display/watch_protocol.h"

namespace kordevan {

// The screen as the put-back needs it; the watchdog's is XRandR, a test's a fake.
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

PutBack putBackIfOurs(const DisplayWatch& watch, ScreenSizer& screen);

} // namespace kordevan
