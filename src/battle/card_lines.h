#pragma once

// What the card beside a resting pointer says about an element of the board:
// plain lines of text, worked out from the battle without changing it.

#include "battle/battle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kordevan {

// The name of a unit's kind as the card writes it, with its Polish letters.
std::string_view cardName(const UnitRow& unit);

// A count as the card writes it: a true minus sign before a negative one.
std::string cardFigure(std::int32_t number);

// A loss as the players read it: "−7", with the minus sign of typesetting.
std::string lossFigure(std::int64_t loss);

// A side as the game names it.
constexpr std::string_view sideName(Side side) { return side == Side::Union ? "Unia" : "Zakon"; }

// The loss a unit would take and the men it would keep: "−7 → zostanie 3".
std::string lossLine(const Strike& strike);

// The card's lines for the sprite `image` (a unit, a pit, an attack or a pit
// marker), or none when the card has nothing to say about it. `sideToMove` is
// the side that has the turn, none before the first turn: only its units tell
// whether they may still move and attack.
std::vector<std::string> cardLines(const Battle& battle, int image, std::optional<Side> sideToMove);

// The side that has the move, none before the first turn.
std::optional<Side> sideToMove(const Battle& battle);

// The units of a side still in play, as a player reads the board: row by row
// from the top, each row from the left.
std::vector<int> unitsInReadingOrder(const Battle& battle, Side side);

// The unit after `current` among `units` (before it when not `forward`),
// round the end; the first (or the last) when `current` is none of them.
std::optional<int> stepThrough(const std::vector<int>& units, std::optional<int> current, bool forward);

} // namespace kordevan
