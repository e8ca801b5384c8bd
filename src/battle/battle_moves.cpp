// Move markers and carrying out a move.
//
// A click on a unit lays the move markers on the cells it may reach; a press
// on a marker moves the unit standing one marker offset back onto it. The
// markers are shared by both sides, and a unit is found by its position only.

#include "battle/battle.h"
#include "battle/geometry.h"

#include <array>
#include <climits>
#include <span>

namespace kordevan {

namespace {

constexpr int kFirstNearMarker = 35;
constexpr int kLastNearMarker = 40;
constexpr int kLastFarMarker = 46;
constexpr int kLeftMarker = 39; // the near marker one step to the left

constexpr const char* kClickSound = "system\\wav\\klik.wav";
constexpr const char* kCavalrySound = "system\\wav\\jazda.wav";
constexpr const char* kInfantrySound = "system\\wav\\piechota.wav";

// Near pit markers, then far pit markers.
constexpr std::array<int, 3> kNearPitMarkers{58, 59, 60};
constexpr std::array<int, 3> kFarPitMarkers{61, 62, 63};

constexpr int kNoLimit = INT_MIN;
constexpr int kNoLimitAbove = INT_MAX;

// Where a marker may lie: it is hidden when its new position falls outside
// any of these limits. The edges are uneven on purpose (the right-hand marker
// has no right edge, three far markers have none at all); the board's own
// edges are tested apart from them.
struct Bounds {
    int minLeft = kNoLimit;
    int maxLeft = kNoLimitAbove;
    int minTop = kNoLimit;
    int maxTop = kNoLimitAbove;
};

constexpr bool outside(const Bounds& b, int left, int top)
{
    return top < b.minTop || top > b.maxTop || left < b.minLeft || left > b.maxLeft;
}

// Image35..Image46 in order. The left marker's lower Left limit comes from the
// unit (kUnitMoves) and is not in this table.
constexpr std::array<Bounds, 12> kMarkerBounds{{
    {kNoLimit, 880, 0, kNoLimitAbove},              // Image35 upper right
    {5, kNoLimitAbove, 0, kNoLimitAbove},           // Image36 right
    {kNoLimit, 880, kNoLimit, 500},                 // Image37 lower right
    {0, kNoLimitAbove, 0, 490},                     // Image38 upper left
    {kNoLimit, 850, kNoLimit, kNoLimitAbove},       // Image39 left
    {0, 850, kNoLimit, 500},                        // Image40 lower left
    {kNoLimit, 880, 0, kNoLimitAbove},              // Image41 two up
    {10, 850, kNoLimit, kNoLimitAbove},             // Image42 up right
    {},                                             // Image43 down right
    {kNoLimit, 880, kNoLimit, 510},                 // Image44 two down
    {},                                             // Image45 down left
    {},                                             // Image46 up left
}};

struct UnitMoves {
    int image;
    int leftLimit;     // lowest Left at which the left marker is still shown
    const char* sound; // played when the unit moves
};

// Light Polish cavalry marches to the infantry's sound.
constexpr std::array<UnitMoves, kUnits> kUnitMoves{{
    {3, 0, kCavalrySound},    {4, 0, kCavalrySound},    {5, 0, kCavalrySound},    {6, 10, kCavalrySound},
    {7, 0, kCavalrySound},    {8, 0, kInfantrySound},   {9, 0, kInfantrySound},   {10, 0, kInfantrySound},
    {11, 0, kInfantrySound},  {12, 10, kInfantrySound}, {13, 0, kInfantrySound},  {14, 10, kInfantrySound},
    {15, 10, kInfantrySound}, {16, 10, kInfantrySound}, {17, 10, kInfantrySound}, {18, 10, kInfantrySound},
    {19, 10, kCavalrySound},  {20, 10, kCavalrySound},  {21, 10, kCavalrySound},
}};

constexpr const UnitMoves& movesOf(int image)
{
    for (const UnitMoves& row : kUnitMoves)
        if (row.image == image)
            return row;
    return kUnitMoves.front(); // every unit has a row (checked below)
}

constexpr bool everyUnitHasMoves()
{
    for (const UnitRow& unit : kRoster)
        if (movesOf(unit.image).image != unit.image)
            return false;
    return true;
}
static_assert(everyUnitHasMoves());

// Units that a press on a marker looks for, in the order they are tested:
// near markers serve both sides, far markers only the two-hex movers.
constexpr std::array<int, kUnits> kNearCandidates{14, 6, 12, 13, 11, 7, 5, 10, 3, 4, 8, 9, 19, 21, 20, 17, 18, 15, 16};
constexpr std::array<int, 3> kFarCandidates{7, 6, 14};

constexpr Offset markerOffset(int marker)
{
    return marker <= kLastNearMarker ? kNeighbours[marker - kFirstNearMarker].offset
                                     : kTwoHexOffsets[marker - kFirstFarMarker];
}

static_assert(kNeighbours[kLeftMarker - kFirstNearMarker].nearMarker == kLeftMarker);

Flag& mayMoveOf(BattleState& state, const UnitRow& unit)
{
    return unit.side == Side::Union ? state.mayMoveUnion[unit.flagSlot] : state.mayMoveOrder[unit.flagSlot];
}

// Places the markers first..last around the unit and hides each one that
// leaves its bounds or the board, or lands on a cell held by another unit of
// the unit's own side (visible or not). Units of the other side and pits hold
// no cell here.
void layMarkers(Board& board, const UnitRow& unit, int first, int last)
{
    const Sprite& at = board.sprite(unit.image);
    for (int marker = first; marker <= last; ++marker) {
        Sprite& m = board.sprite(marker);
        const Offset offset = markerOffset(marker);
        m.left = at.left + offset.dLeft;
        m.top = at.top + offset.dTop;
        Bounds bounds = kMarkerBounds[marker - kFirstNearMarker];
        if (marker == kLeftMarker)
            bounds.minLeft = movesOf(unit.image).leftLimit;
        if (outside(bounds, m.left, m.top))
            m.visible = false;
        // Whatever its own limits allow, no marker leads a unit off the board.
        if (!onBoard(m.left, m.top))
            m.visible = false;
        for (const UnitRow& other : kRoster) {
            if (other.side != unit.side || other.image == unit.image)
                continue;
            const Sprite& holder = board.sprite(other.image);
            if (holder.standsOn(m.left, m.top))
                m.visible = false;
        }
    }
}

void setVisible(Board& board, int first, int last, bool visible)
{
    for (int image = first; image <= last; ++image)
        board.sprite(image).visible = visible;
}

} // namespace

void Battle::unionUnitClick(int image)
{
    const UnitRow& unit = *unitByImage(image);
    const bool twoHex = unit.twoHexMover;
    state_.longMove = twoHex ? 1 : 0;

    setVisible(board_, kFirstFarMarker, kLastFarMarker, twoHex);
    setVisible(board_, kFirstNearMarker, kLastNearMarker, true);
    layMarkers(board_, unit, kFirstNearMarker, kLastNearMarker);
    if (twoHex)
        layMarkers(board_, unit, kFirstFarMarker, kLastFarMarker);

    state_.selectedUnionLeft = board_.sprite(image).left;
    state_.selectedUnionTop = board_.sprite(image).top;
    ruchnadoly(state_.selectedUnionLeft, state_.selectedUnionTop);

    const Flag mayMove = mayMoveOf(state_, unit);
    if (mayMove == 1)
        ports_.sounds.play(kClickSound, CueMode::Async);
    if (mayMove == 0) {
        // The markers were laid only to be taken away again.
        setVisible(board_, kFirstNearMarker, kLastNearMarker, false);
        for (int marker : kNearPitMarkers)
            board_.sprite(marker).visible = false;
        if (twoHex) {
            setVisible(board_, kFirstFarMarker, kLastFarMarker, false);
            for (int marker : kFarPitMarkers)
                board_.sprite(marker).visible = false;
        }
    }
}

void Battle::orderUnitClick(int image)
{
    // Order units move one cell at a time; the far markers stay as they are.
    const UnitRow& unit = *unitByImage(image);
    setVisible(board_, kFirstNearMarker, kLastNearMarker, true);
    layMarkers(board_, unit, kFirstNearMarker, kLastNearMarker);

    const Flag mayMove = mayMoveOf(state_, unit);
    if (mayMove == 1)
        ports_.sounds.play(kClickSound, CueMode::Async);
    if (mayMove == 0)
        setVisible(board_, kFirstNearMarker, kLastNearMarker, false);
}

void Battle::moveMarkerMouseDown(int image)
{
    const Sprite& marker = board_.sprite(image);
    const Offset offset = markerOffset(image);
    const std::span<const int> candidates = image <= kLastNearMarker ? std::span<const int>(kNearCandidates)
                                                                      : std::span<const int>(kFarCandidates);
    // Every candidate is tested; the loop does not stop at the first one that moves.
    for (int candidate : candidates) {
        const UnitRow& unit = *unitByImage(candidate);
        Sprite& sprite = board_.sprite(unit.image);
        if (marker.left != sprite.left + offset.dLeft || marker.top != sprite.top + offset.dTop)
            continue;
        // A unit sharing the mover's cell (a two-hex mover that stepped onto
        // an enemy) stays put: only a unit that may still move follows the marker.
        Flag& mayMove = mayMoveOf(state_, unit);
        if (mayMove != 1)
            continue;
        sprite.left = marker.left;
        sprite.top = marker.top;
        mayMove = 0;
        ports_.sounds.play(movesOf(unit.image).sound, CueMode::Async);
    }
    wylwszystko();
}

} // namespace kordevan
