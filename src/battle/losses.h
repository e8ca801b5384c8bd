#pragma once

#include <algorithm>
#include <cstdint>

namespace kordevan {

// The loss that a force (attacker's men times attack, or a pit's force times
// ten) inflicts on a unit of `men` men with the given factor: the force
// divided by half of men times factor, truncated.
constexpr std::int32_t menAfterLoss(std::int32_t men, std::int32_t factor, std::int32_t force)
{
    // A unit at 0 men or below is already destroyed and only waits to be taken
    // off the board: it loses nothing more (half of men times factor would be
    // 0 or negative, and a negative one would give it men back).
    if (men <= 0)
        return men;
    // With at least one man and a factor of 5 or more the divisor is at least 2.
    const std::int32_t divisor = men * factor / 2;
    // A destroyed attacker (0 men or below) strikes with no force; it never
    // gives the defender men.
    const std::int32_t loss = std::max<std::int32_t>(0, force / divisor);
    return men - loss;
}

} // namespace kordevan
