#pragma once

// The roster and the other sprite families: the one place where a sprite, its
// slots, its label, its picture and its figures meet.

#include "base/sound_cue_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace kordevan {

enum class Side { Union, Order };

constexpr int kUnionUnits = 12;
constexpr int kOrderUnits = 7;
constexpr int kUnits = kUnionUnits + kOrderUnits;

struct UnitRow {
    int image; // sprite ImageN
    Side side;
    std::string_view caption; // kind caption as shown
    int attack;
    int defence;       // as the panel shows it
    int defenceFactor; // how stoutly it stands when attacked
    int startLeft;
    int startTop;
    int flagSlot;             // index in the side's mayMove / mayAttack
    int strengthSlot;         // index in strength
    int label;                // strength label LabelN
    std::string_view picture; // stored picture name, relative to appDir
    bool twoHexMover;
    int leftLimit; // lowest Left at which the left move marker is still shown
    Cue moveSound;
    int pitFactor; // the factor of its loss in a pit; 0: it crosses unharmed
};

constexpr int kLabelDy = 35; // label Top = unit Top + kLabelDy

// Every unit's men at the start of a game.
constexpr std::int32_t kStartingMen = 10;

// In the order the game lists them (Union by flag slot, then the Order by
// flag slot). The panel shows 15 for the Order infantry's defence, but it
// defends with 10; light Polish cavalry marches to the infantry's sound. Order
// units never step into a pit.
// One row a line, as the table reads:
// clang-format off
constexpr std::array<UnitRow, kUnits> kRoster{{
    // image side caption attack defence defenceFactor start flagSlot strengthSlot label picture twoHexMover leftLimit moveSound pitFactor
    {3, Side::Union, "Cieżka jazda polska", 15, 15, 15, 0, 0, 0, 2, 28, "system\\jazda10.bmp", false, 0, Cue::Cavalry, 15},
    {4, Side::Union, "Cieżka jazda polska", 15, 15, 15, 30, 45, 1, 3, 20, "system\\jazda10.bmp", false, 0, Cue::Cavalry, 15},
    {8, Side::Union, "Lekka jazda polska", 15, 10, 10, 180, 0, 2, 4, 19, "system\\kon.bmp", false, 0, Cue::Infantry, 10},
    {9, Side::Union, "Lekka jazda polska", 15, 10, 10, 210, 45, 3, 5, 18, "system\\kon.bmp", false, 0, Cue::Infantry, 10},
    {5, Side::Union, "Cieżka jazda polska", 15, 15, 15, 120, 180, 4, 6, 21, "system\\jazda10.bmp", false, 0, Cue::Cavalry, 15},
    {10, Side::Union, "Lekka jazda polska", 15, 10, 10, 180, 180, 5, 7, 17, "system\\kon.bmp", false, 0, Cue::Infantry, 10},
    {7, Side::Union, "Lekka jazda litewska", 10, 10, 10, 30, 315, 6, 8, 22, "system\\Jazda11.bmp", true, 0, Cue::Cavalry, 0},
    {11, Side::Union, "Cieżka piechota polska", 10, 5, 5, 90, 405, 7, 9, 27, "system\\macko10.bmp", false, 0, Cue::Infantry, 5},
    {14, Side::Union, "Piechota mongolska", 10, 5, 5, 240, 270, 8, 0, 16, "system\\tatar1.bmp", true, 10, Cue::Infantry, 0},
    {6, Side::Union, "Lekka jazda litewska", 10, 10, 10, 240, 360, 9, 10, 23, "system\\Jazda11.bmp", true, 10, Cue::Cavalry, 0},
    {12, Side::Union, "Ciężka piechota polska", 10, 5, 5, 270, 405, 10, 11, 24, "system\\macko10.bmp", false, 10, Cue::Infantry, 5},
    {13, Side::Union, "Ciężka piechota polska", 10, 5, 5, 240, 450, 11, 12, 25, "system\\macko10.bmp", false, 0, Cue::Infantry, 5},
    {16, Side::Order, "Ciezka piechota zakonu", 15, 15, 10, 750, 45, 0, 13, 30, "system\\Pik2.bmp", false, 10, Cue::Infantry, 0},
    {15, Side::Order, "Ciezka piechota zakonu", 15, 15, 10, 780, 0, 1, 14, 29, "system\\Pik2.bmp", false, 10, Cue::Infantry, 0},
    {17, Side::Order, "Ciezka piechota zakonu", 15, 15, 10, 750, 135, 2, 15, 32, "system\\Pik2.bmp", false, 10, Cue::Infantry, 0},
    {18, Side::Order, "Ciezka piechota zakonu", 15, 15, 10, 720, 180, 3, 16, 33, "system\\Pik2.bmp", false, 10, Cue::Infantry, 0},
    {19, Side::Order, "Ciezka jazda zakonu", 20, 15, 15, 720, 360, 4, 17, 34, "system\\Krzyzak1.bmp", false, 10, Cue::Cavalry, 0},
    {20, Side::Order, "Ciezka jazda zakonu", 20, 15, 15, 690, 225, 5, 1, 35, "system\\Krzyzak1.bmp", false, 10, Cue::Cavalry, 0},
    {21, Side::Order, "Ciezka jazda zakonu", 20, 15, 15, 690, 405, 6, 18, 36, "system\\Krzyzak1.bmp", false, 10, Cue::Cavalry, 0},
}};
// clang-format on

constexpr const UnitRow* unitByImage(int image)
{
    for (const UnitRow& row : kRoster)
        if (row.image == image)
            return &row;
    return nullptr;
}

constexpr const UnitRow* unitByLabel(int label)
{
    for (const UnitRow& row : kRoster)
        if (row.label == label)
            return &row;
    return nullptr;
}

// True when `numbers` names every unit of `side` (of both sides when none is
// given) exactly once, and nothing else; `byLabel` reads strength labels
// instead of sprites.
template <class Numbers>
constexpr bool namesEachUnitOnce(const Numbers& numbers, std::optional<Side> side = std::nullopt, bool byLabel = false)
{
    std::size_t units = 0;
    for (const UnitRow& row : kRoster) {
        if (side && row.side != *side)
            continue;
        ++units;
        int seen = 0;
        for (int number : numbers)
            seen += number == (byLabel ? row.label : row.image);
        if (seen != 1)
            return false;
    }
    return units == std::size(numbers);
}

// Strength labels in the order the 200 ms refresh walks them.
constexpr std::array<int, kUnits> kLabelRefreshOrder{16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                     27, 28, 29, 30, 32, 33, 34, 35, 36};
static_assert(namesEachUnitOnce(kLabelRefreshOrder, std::nullopt, true));

// The order in which a press on a marker looks for the unit it carries: a
// near move marker tries every unit, a near pit marker the Union's part of
// the same list (it comes first), far move and pit markers the two-hex movers.
constexpr std::array<int, kUnits> kNearMovers{14, 6, 12, 13, 11, 7, 5, 10, 3, 4, 8, 9, 19, 21, 20, 17, 18, 15, 16};
constexpr std::span<const int, kUnionUnits> kNearUnionMovers{kNearMovers.data(), kUnionUnits};
constexpr std::array<int, 3> kTwoHexMovers{7, 6, 14};
static_assert(namesEachUnitOnce(kNearMovers));
static_assert(namesEachUnitOnce(kNearUnionMovers, Side::Union));

constexpr bool twoHexMoversAreMarked()
{
    int marked = 0;
    for (const UnitRow& row : kRoster)
        marked += row.twoHexMover;
    for (int image : kTwoHexMovers)
        if (!unitByImage(image) || !unitByImage(image)->twoHexMover)
            return false;
    return marked == static_cast<int>(kTwoHexMovers.size());
}
static_assert(twoHexMoversAreMarked());

// --- The sprite families of the board window ---

enum class SpriteFamily {
    Unit,
    Pit,
    NearMoveMarker,
    FarMoveMarker,
    UnionAttackMarker,
    OrderAttackMarker,
    NearPitMarker,
    FarPitMarker
};

constexpr bool isMarker(SpriteFamily family) { return family != SpriteFamily::Unit && family != SpriteFamily::Pit; }

// --- The two sides ---

constexpr std::size_t index(Side side) { return static_cast<std::size_t>(side); }

// Where the two sides' rules differ; everything else is one rule over a side.
struct SideRules {
    int units; // its units, and its used mayMove / mayAttack slots
    Side enemy;
    SpriteFamily attackMarkers;
    int labelDx;           // its strength labels: Left = unit Left + labelDx
    bool twoHexMoves;      // its two-hex movers lay the far move markers (longMove)
    bool entersPits;       // a click on its unit records the unit's cell and offers the pits near it
    bool pressRecordsCell; // a press on its unit records the unit's cell
};

constexpr std::array<SideRules, 2> kSides{{
    {kUnionUnits, Side::Order, SpriteFamily::UnionAttackMarker, 40, true, true, false},
    {kOrderUnits, Side::Union, SpriteFamily::OrderAttackMarker, 5, false, false, true},
}};

constexpr const SideRules& rulesOf(Side side) { return kSides[index(side)]; }
constexpr int kMostUnitsOfASide = kUnionUnits > kOrderUnits ? kUnionUnits : kOrderUnits;

// The side whose attack markers make up a family, if any.
constexpr std::optional<Side> attackerOf(SpriteFamily markers)
{
    for (Side side : {Side::Union, Side::Order})
        if (rulesOf(side).attackMarkers == markers)
            return side;
    return std::nullopt;
}

constexpr bool onlyTwoHexSidesHaveTwoHexMovers()
{
    return std::ranges::all_of(kRoster,
                               [](const UnitRow& row) { return !row.twoHexMover || rulesOf(row.side).twoHexMoves; });
}
static_assert(onlyTwoHexSidesHaveTwoHexMovers());

// A run of consecutive sprite numbers of one family, with the picture the
// loading screen gives them (units take theirs from the roster).
struct FamilyRun {
    SpriteFamily family;
    int first;
    int last;
    std::string_view picture;
};

// The board window's sprites, Image3..Image63, in ascending runs. The Union
// attack markers are Image47..Image51 and Image22.
constexpr std::array<FamilyRun, 9> kFamilyRuns{{
    {SpriteFamily::Unit, 3, 21, {}},
    {SpriteFamily::UnionAttackMarker, 22, 22, "system\\atak.bmp"},
    {SpriteFamily::Pit, 23, 34, "system\\dol.bmp"},
    {SpriteFamily::NearMoveMarker, 35, 40, "system\\Hexfill.bmp"},
    {SpriteFamily::FarMoveMarker, 41, 46, "system\\Hexfill.bmp"},
    {SpriteFamily::UnionAttackMarker, 47, 51, "system\\atak.bmp"},
    {SpriteFamily::OrderAttackMarker, 52, 57, "system\\atak.bmp"},
    {SpriteFamily::NearPitMarker, 58, 60, "system\\Atak2.bmp"},
    {SpriteFamily::FarPitMarker, 61, 63, "system\\atak2.bmp"}, // the same file, in other letters
}};

constexpr int kFirstBoardSprite = kFamilyRuns.front().first;
constexpr int kLastBoardSprite = kFamilyRuns.back().last;

constexpr bool runsFollowOneAnother()
{
    for (std::size_t i = 1; i < kFamilyRuns.size(); ++i)
        if (kFamilyRuns[i].first != kFamilyRuns[i - 1].last + 1 || kFamilyRuns[i].last < kFamilyRuns[i].first)
            return false;
    return true;
}
static_assert(runsFollowOneAnother());

constexpr std::optional<SpriteFamily> familyOf(int image)
{
    for (const FamilyRun& run : kFamilyRuns)
        if (image >= run.first && image <= run.last)
            return run.family;
    return std::nullopt;
}

// The sprite numbers of one family in ascending order:
// for (int image : imagesOf(SpriteFamily::Pit)) ...
struct FamilyImages {
    std::array<int, kUnits> numbers{}; // no family is larger than the roster
    std::size_t count = 0;
    constexpr const int* begin() const { return numbers.data(); }
    constexpr const int* end() const { return numbers.data() + count; }
    constexpr int front() const { return numbers[0]; }
    constexpr std::size_t size() const { return count; }
};

constexpr FamilyImages imagesOf(SpriteFamily family)
{
    FamilyImages images;
    for (const FamilyRun& run : kFamilyRuns)
        if (run.family == family)
            for (int image = run.first; image <= run.last; ++image)
                images.numbers[images.count++] = image;
    return images;
}

constexpr bool everyUnitSpriteIsInTheRoster()
{
    for (int image : imagesOf(SpriteFamily::Unit))
        if (!unitByImage(image))
            return false;
    return imagesOf(SpriteFamily::Unit).size() == kRoster.size();
}
static_assert(everyUnitSpriteIsInTheRoster());

// The picture the loading screen gives a sprite, relative to appDir.
constexpr std::string_view pictureOf(int image)
{
    if (const UnitRow* unit = unitByImage(image))
        return unit->picture;
    for (const FamilyRun& run : kFamilyRuns)
        if (image >= run.first && image <= run.last)
            return run.picture;
    return {};
}

// Wolf pits: Image(23 + r) starts on row r (see pitStartLeft).
constexpr int kFirstPit = imagesOf(SpriteFamily::Pit).front();
constexpr int kPits = static_cast<int>(imagesOf(SpriteFamily::Pit).size());

} // namespace kordevan
