#pragma once

// The orders the game sends to its size watchdog (kordevan-display-guard,
// size_watchdog.h), one line each. Before and after every request the game
// writes what it would have put back if it vanished at that moment:
//   "watch SW SH W H [W H ...]\n"  put SWxSH back if the screen shows one of
//                                  the sizes W x H that the game set (or is
//                                  setting)
//   "release\n"                    nothing of the game's is in force

#include "base/ports.h"

#include <cstddef>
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

// The line that tells the watchdog about `watch`.
std::string watchLine(const DisplayWatch& watch);

// Reads the watchdog's orders as they arrive, in pieces of any size.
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

} // namespace kordevan
