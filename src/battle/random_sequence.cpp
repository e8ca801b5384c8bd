/*
 * Steps a 32-bit state, then scales it to the range without a division.
 */
#include "battle/random_sequence.h"

namespace kordevan {

int RandomSequence::below(int n)
{
    state_ = state_ * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(n)) >> 32);
}

} // namespace kordevan
