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

// How the turn clock runs, as the options dialog stores it in turnMode.
enum TurnMode : std::int32_t {
    kTurnNotChosen = 0, // counts up
    kTurnShort = 1,     // "Krótka": counts down from 30
    kTurnLong = 2,      // "Dluga": counts down from 60
    kTurnVeryLong = 3,  // "Bardzo dluga": counts down from 80
    kTurnUnlimited = 4, // "Nieograniczona": counts up
};

// The resolution chosen in the display dialog, stored in displayMode.
enum DisplayMode : std::int32_t {
    kDisplayNotChosen = 0,
    kDisplay1024x768 = 1,
    kDisplay800x600 = 2,
};

// Settings shared between the screens, kept outside the battle.
struct Settings {
    std::int32_t turnMode = kTurnNotChosen;
    std::int32_t turnLength = 0;
    std::int32_t displayMode = kDisplayNotChosen;
    std::int32_t savedScreenWidth = 0;
    std::int32_t savedScreenHeight = 0;
    Flag displayChanged = 0; // 1 while a size the game set is in force (changed, not yet put back)
    std::string savedMusicFile;
    std::string appDir; // program folder with its trailing separator

    bool clockCountsUp() const { return turnMode == kTurnUnlimited || turnMode == kTurnNotChosen; }
    bool clockCountsDown() const { return turnMode == kTurnShort || turnMode == kTurnLong || turnMode == kTurnVeryLong; }
    // The battle screen in its 800x600 layout, without the frame tiles.
    bool smallLayout() const { return displayMode == kDisplay800x600; }
    // The 1024x768 layout, the only one with frame tiles around the board.
    bool framedLayout() const { return displayMode == kDisplay1024x768; }
};

} // namespace kordevan
