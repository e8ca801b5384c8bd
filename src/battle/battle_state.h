#pragma once

#include "battle/roster.h"

#include <array>
#include <cstdint>
#include <string>

namespace kordevan {

using Flag = std::uint8_t; // 0 or 1, tested for 1

template <int N>
using Flags = std::array<Flag, N>;

// The flat fields of one battle, in their order of declaration.
struct BattleState {
    Flags<kUnionUnits> mayMoveUnion{};
    Flags<kOrderUnits> mayMoveOrder{};
    Flag unionTurn = 0;
    Flags<kUnionUnits> mayAttackUnion{};
    Flags<kOrderUnits> mayAttackOrder{};
    Flag longMove = 0;
    Flag orderDefeated = 0;
    Flag unionDefeated = 0;
    Flag winner = 0;
    std::array<std::int32_t, kUnits> strength{};
    std::int32_t unionTargetLeft = 0, unionTargetTop = 0;
    std::int32_t selectedOrderLeft = 0, selectedOrderTop = 0;
    std::int32_t orderTargetLeft = 0, orderTargetTop = 0;
    std::int32_t selectedUnionLeft = 0, selectedUnionTop = 0;
    std::int32_t clockMinutes = 0;
    std::int32_t clockSeconds = 0;
    std::int32_t selectedUnionAttack = 0;
    std::int32_t selectedOrderAttack = 0;
    std::int32_t selectedUnionStrength = 0;
    std::int32_t selectedOrderStrength = 0;
    std::int32_t pitHitTop = 0, pitHitLeft = 0;
    std::int32_t pitRoll = 0;
};

// Settings shared between the screens, kept outside the battle.
struct Settings {
    std::int32_t turnMode = 0;
    std::int32_t turnLength = 0;
    std::int32_t displayMode = 0; // 1: 1024x768 chosen, 2: 800x600 chosen, 0: none
    std::int32_t savedScreenWidth = 0;
    std::int32_t savedScreenHeight = 0;
    Flag displayChanged = 0; // 1 while a size the game set is in force (changed, not yet put back)
    std::string savedMusicFile;
    std::string appDir; // program folder with its trailing separator
};

} // namespace kordevan
