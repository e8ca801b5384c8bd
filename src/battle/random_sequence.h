#pragma once

// The game's one random sequence. It starts from the same seed in every run,
// so the wolf pits strike with the same forces, in the same order, each time
// the program is started.

#include <cstdint>

namespace kordevan {

class RandomSequence {
public:
    // The next draw, from 0 to n - 1: the upper half of the 64-bit product of
    // the new state and n.
    int below(int n);

private:
    std::uint32_t state_ = 0;
};

} // namespace kordevan
