#pragma once

#include "battle/roster.h"

#include <array>
#include <cstdint>
#include <string>

namespace kordevan {

// What each side has of its own.
struct SideState {
    // By the unit's flag slot; a side uses its first rulesOf(side).units.
    std::array<bool, kMostUnitsOfASide> mayMove{};
    std::array<bool, kMostUnitsOfASide> mayAttack{};
    bool defeated = false;
    // The unit pressed last, whose figures the side's next attack uses, and
    // the cell that attack aims at.
    std::int32_t selectedLeft = 0, selectedTop = 0;
    std::int32_t selectedAttack = 0;
    std::int32_t selectedStrength = 0;
    std::int32_t targetLeft = 0, targetTop = 0;
};

// The fields of one battle.
struct BattleState {
    std::array<SideState, 2> sides{}; // indexed by Side
    bool unionTurn = false;
    bool longMove = false; // the selected Union unit moves two hexes
    bool unionWon = false; // who the victory screen names, once a side is defeated
    std::array<std::int32_t, kUnits> strength{};
    std::int32_t clockMinutes = 0;
    std::int32_t clockSeconds = 0;
    std::int32_t pitHitTop = 0, pitHitLeft = 0;
    std::int32_t pitRoll = 0;

    Side sideOnTheMove() const { return unionTurn ? Side::Union : Side::Order; }
    SideState& side(Side s) { return sides[index(s)]; }
    const SideState& side(Side s) const { return sides[index(s)]; }
    bool& mayMove(const UnitRow& unit) { return side(unit.side).mayMove[unit.flagSlot]; }
    bool& mayAttack(const UnitRow& unit) { return side(unit.side).mayAttack[unit.flagSlot]; }
};

// How the turn clock runs, as the options dialog stores it in turnMode.
enum class TurnMode : std::int32_t {
    NotChosen = 0, // counts up
    Short = 1,     // "Krótka": counts down from 30
    Long = 2,      // "Dluga": counts down from 60
    VeryLong = 3,  // "Bardzo dluga": counts down from 80
    Unlimited = 4, // "Nieograniczona": counts up
};

// The resolution chosen in the display dialog, stored in displayMode.
enum class DisplayMode : std::int32_t {
    NotChosen = 0,
    Size1024x768 = 1,
    Size800x600 = 2,
};

// Settings shared between the screens, kept outside the battle.
struct Settings {
    TurnMode turnMode = TurnMode::NotChosen;
    std::int32_t turnLength = 0;
    DisplayMode displayMode = DisplayMode::NotChosen;
    std::int32_t savedScreenWidth = 0;
    std::int32_t savedScreenHeight = 0;
    bool displayChanged = false; // true while a size the game set is in force (changed, not yet put back)
    std::string savedMusicFile;
    std::string appDir; // program folder with its trailing separator

    bool clockCountsUp() const { return turnMode == TurnMode::Unlimited || turnMode == TurnMode::NotChosen; }
    bool clockCountsDown() const
    {
        return turnMode == TurnMode::Short || turnMode == TurnMode::Long || turnMode == TurnMode::VeryLong;
    }
    // The battle screen in its 800x600 layout, without the frame tiles.
    bool smallLayout() const { return displayMode == DisplayMode::Size800x600; }
    // The 1024x768 layout, the only one with frame tiles around the board.
    bool framedLayout() const { return displayMode == DisplayMode::Size1024x768; }
};

} // namespace kordevan
