/*
 * Turns a sprite of the board into the card's lines of text, and orders and steps through a side's
 * visible units. cardLines picks the text by the sprite's family: a unit's lines come from its
 * roster row and the battle state, an attack marker's from the outcome the battle works out for
 * the marker's cell, and pits and their markers have fixed text. Everything here reads a const
 * Battle, so asking for a card changes nothing in it.
 */
#include "battle/card_lines.h"

#include <algorithm>
#include <array>

namespace kordevan {

namespace {

// The kinds by the caption the panel shows (some of them without their
// Polish letters), with the names the card gives them.
struct KindName {
    std::string_view caption;
    std::string_view name;
};

// Captions are matched byte for byte, so an entry must repeat the roster's spelling exactly. Two
// spellings of the Polish heavy infantry lead to one name.
constexpr std::array<KindName, 7> kKindNames{{
    {"Cieżka jazda polska", "Ciężka jazda polska"},
    {"Lekka jazda polska", "Lekka jazda polska"},
    {"Lekka jazda litewska", "Lekka jazda litewska"},
    {"Cieżka piechota polska", "Ciężka piechota polska"},
    {"Ciężka piechota polska", "Ciężka piechota polska"},
    {"Piechota mongolska", "Piechota mongolska"},
    {"Ciezka piechota zakonu", "Ciężka piechota zakonu"},
}};
constexpr KindName kOrderCavalry{"Ciezka jazda zakonu", "Ciężka jazda zakonu"};

// The pointer refers to a constant with static lifetime, so views taken from it stay valid. An
// unknown caption gives null.
constexpr const KindName* kindOf(std::string_view caption)
{
    if (caption == kOrderCavalry.caption)
        return &kOrderCavalry;
    for (const KindName& kind : kKindNames)
        if (kind.caption == caption)
            return &kind;
    return nullptr;
}

constexpr bool everyUnitHasACardName()
{
    return std::ranges::all_of(kRoster, [](const UnitRow& row) { return kindOf(row.caption) != nullptr; });
}
// cardName follows kindOf's pointer without a test; this check makes that sound for every roster
// row. A new roster caption needs an entry above or the build stops here.
static_assert(everyUnitHasACardName());

constexpr std::string_view kMinus = "\u2212";

std::vector<std::string> unitLines(const Battle& battle, const UnitRow& unit, std::optional<Side> moving)
{
    const BattleState& state = battle.state();
    std::vector<std::string> lines{
        std::string(cardName(unit)),
        std::string(sideName(unit.side)),
        "Atak: " + cardFigure(unit.attack),
        "Obrona: " + cardFigure(unit.defence),
        "Ludzi: " + cardFigure(state.strength[unit.strengthSlot]),
    };
    // An empty optional equals no side, so before the first turn no unit gets these two lines.
    if (moving == unit.side) {
        const SideState& side = state.side(unit.side);
        lines.emplace_back(side.mayMove[unit.flagSlot] ? "Może się ruszyć" : "Nie może się już ruszyć");
        lines.emplace_back(side.mayAttack[unit.flagSlot] ? "Może atakować" : "Nie może już atakować");
    }
    return lines;
}

// The marker's own position is the cell under attack. Each unit struck there adds two lines, its
// name and its loss; with none struck, a single line says the cell is empty.
std::vector<std::string> attackLines(const Battle& battle, Side attacker, const Sprite& marker)
{
    std::vector<std::string> lines{"Atak " + std::string(attacker == Side::Union ? "Unii" : "Zakonu")};
    const std::vector<Strike> struck = battle.attackOutcome(attacker, marker.left, marker.top);
    if (struck.empty())
        lines.emplace_back("Na tym polu nikt już nie stoi");
    for (const Strike& strike : struck) {
        lines.emplace_back(cardName(*unitByImage(strike.image)));
        lines.push_back(lossLine(strike));
    }
    return lines;
}

} // namespace

std::string_view cardName(const UnitRow& unit) { return kindOf(unit.caption)->name; }

std::string cardFigure(std::int32_t number)
{
    if (number >= 0)
        return std::to_string(number);
    // The magnitude of the lowest int32 still fits in an int64.
    return std::string(kMinus) + std::to_string(-static_cast<std::int64_t>(number));
}

// Subtracts in 64 bits, so distant int32 values cannot overflow. With 10 men before and 3 after,
// the loss is 7 and the line reads "−7 → zostanie 3".
std::string lossLine(const Strike& strike)
{
    const std::int64_t loss = static_cast<std::int64_t>(strike.menBefore) - strike.menAfter;
    return lossFigure(loss) + " \u2192 zostanie " + cardFigure(strike.menAfter);
}

std::string lossFigure(std::int64_t loss) { return std::string(kMinus) + std::to_string(loss); }

// unionTurn starts out false, which alone would read as the Order's turn, so turnHasBegun has to
// be asked first.
std::optional<Side> sideToMove(const Battle& battle)
{
    if (!battle.turnHasBegun())
        return std::nullopt;
    return battle.state().sideOnTheMove();
}

std::vector<int> unitsInReadingOrder(const Battle& battle, Side side)
{
    std::vector<int> units;
    for (const UnitRow& row : kRoster)
        if (row.side == side && battle.board().sprite(row.image).visible)
            units.push_back(row.image);
    // The image number settles ties between units on the same cell: the sort is not stable, and
    // stepping needs the same order on each call.
    std::ranges::sort(units, [&](int a, int b) {
        const Sprite& x = battle.board().sprite(a);
        const Sprite& y = battle.board().sprite(b);
        return x.top != y.top ? x.top < y.top : x.left != y.left ? x.left < y.left : a < b;
    });
    return units;
}

std::optional<int> stepThrough(const std::vector<int>& units, std::optional<int> current, bool forward)
{
    if (units.empty())
        return std::nullopt;
    // No current unit and one that has left the list, say because it was hidden, are treated
    // alike: stepping starts afresh from an end.
    const auto at = current ? std::ranges::find(units, *current) : units.end();
    if (at == units.end())
        return forward ? units.front() : units.back();
    const auto i = static_cast<std::size_t>(at - units.begin());
    const std::size_t n = units.size();
    // Adding n before taking 1 keeps the unsigned index from wrapping below zero: with three
    // units, back from index 0 gives (0 + 3 - 1) % 3 = 2.
    return units[forward ? (i + 1) % n : (i + n - 1) % n];
}

std::vector<std::string> cardLines(const Battle& battle, int image, std::optional<Side> sideToMove)
{
    // A number that belongs to no family yields no lines, the same answer as for move markers.
    const auto family = familyOf(image);
    if (!family)
        return {};
    const Sprite& sprite = battle.board().sprite(image);
    switch (*family) {
    case SpriteFamily::Unit: return unitLines(battle, *unitByImage(image), sideToMove);
    case SpriteFamily::Pit:
        return {"Wilcze doły", "Uderzają w jednostkę Unii, która w nie wejdzie,", "z siłą losowaną w tej chwili.",
                "Jazda litewska i piechota mongolska przechodzą bez strat.", "Po uderzeniu doły są zużyte."};
    case SpriteFamily::UnionAttackMarker: return attackLines(battle, Side::Union, sprite);
    case SpriteFamily::OrderAttackMarker: return attackLines(battle, Side::Order, sprite);
    case SpriteFamily::NearPitMarker:
    case SpriteFamily::FarPitMarker:
        return {"Wejście w wilcze doły",
                "Doły uderzą z siłą losowaną w chwili wejścia:", "strat nie da się przewidzieć."};
    case SpriteFamily::NearMoveMarker:
    case SpriteFamily::FarMoveMarker: return {};
    }
    return {};
}

} // namespace kordevan
