// Move markers and carrying out a move.
//
// A click on a unit lays the move markers on the cells it may reach; a press
// on a marker moves the unit standing one marker offset back onto it. The
// markers are shared by both sides, and a unit is found by its position only.

#include "base/sound_cue_names.h"
#include "battle/battle.h"
#include "battle/geometry.h"

#include <array>
#include <climits>
#include <span>

namespace kordevan {

namespace {

constexpr int kFirstNearMarker = imagesOf(SpriteFamily::NearMoveMarker).front();
constexpr int kFirstFarMarker = imagesOf(SpriteFamily::FarMoveMarker).front();
constexpr int kLeftMarker = kFirstNearMarker + static_cast<int>(HexDirection::Left); // Image39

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
// unit's roster row and is not in this table.
constexpr std::array<Bounds, 12> kMarkerBounds{{
    {kNoLimit, 880, 0, kNoLimitAbove},        // Image35 upper right
    {5, kNoLimitAbove, 0, kNoLimitAbove},     // Image36 right
    {kNoLimit, 880, kNoLimit, 500},           // Image37 lower right
    {0, kNoLimitAbove, 0, 490},               // Image38 upper left
    {kNoLimit, 850, kNoLimit, kNoLimitAbove}, // Image39 left
    {0, 850, kNoLimit, 500},                  // Image40 lower left
    {kNoLimit, 880, 0, kNoLimitAbove},        // Image41 two up
    {10, 850, kNoLimit, kNoLimitAbove},       // Image42 up right
    {},                                       // Image43 down right
    {kNoLimit, 880, kNoLimit, 510},           // Image44 two down
    {},                                       // Image45 down left
    {},                                       // Image46 up left
}};

static_assert(kMarkerBounds.size() == kHexDirections.size() + kTwoHexDirections.size()
              && kFirstFarMarker == kFirstNearMarker + static_cast<int>(kHexDirections.size()));

// Each move marker stands for one direction: the near ones for the six
// neighbours, the far ones for the two-hex steps, in the order of their enums.
constexpr Offset markerOffset(int marker)
{
    return familyOf(marker) == SpriteFamily::NearMoveMarker ? step(kHexDirections[marker - kFirstNearMarker])
                                                            : step(kTwoHexDirections[marker - kFirstFarMarker]);
}

static_assert(markerOffset(kLeftMarker) == step(HexDirection::Left));

// Places a family of move markers around the unit and hides each one that
// leaves its bounds or the board, or lands on a cell held by another unit of
// the unit's own side (visible or not). Units of the other side and pits hold
// no cell here.
void layMarkers(Board& board, const UnitRow& unit, SpriteFamily markers)
{
    const Sprite& at = board.sprite(unit.image);
    for (int marker : imagesOf(markers)) {
        const Offset offset = markerOffset(marker);
        board.place(marker, at.left + offset.dLeft, at.top + offset.dTop);
        const Sprite& m = board.sprite(marker);
        Bounds bounds = kMarkerBounds[marker - kFirstNearMarker];
        if (marker == kLeftMarker)
            bounds.minLeft = unit.leftLimit;
        if (outside(bounds, m.left, m.top))
            board.setVisible(marker, false);
        // Whatever its own limits allow, no marker leads a unit off the board.
        if (!onBoard(m.left, m.top))
            board.setVisible(marker, false);
        for (const UnitRow& other : kRoster) {
            if (other.side != unit.side || other.image == unit.image)
                continue;
            const Sprite& holder = board.sprite(other.image);
            if (holder.standsOn(m.left, m.top))
                board.setVisible(marker, false);
        }
    }
}

} // namespace

void Battle::layMoveMarkers(int image)
{
    const UnitRow* row = unitByImage(image);
    if (!row)
        return;
    const UnitRow& unit = *row;
    const SideRules& rules = rulesOf(unit.side);
    const bool twoHex = unit.twoHexMover;
    // A side without two-hex moves leaves the far markers as they are.
    if (rules.twoHexMoves) {
        state_.longMove = twoHex;
        board_.setVisible(SpriteFamily::FarMoveMarker, twoHex);
    }
    board_.setVisible(SpriteFamily::NearMoveMarker, true);
    layMarkers(board_, unit, SpriteFamily::NearMoveMarker);
    if (twoHex)
        layMarkers(board_, unit, SpriteFamily::FarMoveMarker);

    if (rules.entersPits) {
        SideState& own = state_.side(unit.side);
        own.selectedLeft = board_.sprite(image).left;
        own.selectedTop = board_.sprite(image).top;
        layPitMarkers(own.selectedLeft, own.selectedTop);
    }

    if (state_.mayMove(unit)) {
        ports_.sounds.play(storedName(Cue::Click), CueMode::Async);
        return;
    }
    // The markers were laid only to be taken away again.
    board_.setVisible(SpriteFamily::NearMoveMarker, false);
    if (rules.entersPits)
        board_.setVisible(SpriteFamily::NearPitMarker, false);
    if (twoHex) {
        board_.setVisible(SpriteFamily::FarMoveMarker, false);
        board_.setVisible(SpriteFamily::FarPitMarker, false);
    }
}

void Battle::moveToMarker(int image)
{
    const Sprite& marker = board_.sprite(image);
    const Offset offset = markerOffset(image);
    const std::span<const int> candidates = familyOf(image) == SpriteFamily::NearMoveMarker
                                                ? std::span<const int>(kNearMovers)
                                                : std::span<const int>(kTwoHexMovers);
    // Every candidate is tested; the loop does not stop at the first one that moves.
    for (int candidate : candidates) {
        const UnitRow& unit = *unitByImage(candidate);
        const Sprite& sprite = board_.sprite(unit.image);
        if (marker.left != sprite.left + offset.dLeft || marker.top != sprite.top + offset.dTop)
            continue;
        // A unit sharing the mover's cell (a two-hex mover that stepped onto
        // an enemy) stays put: only a unit that may still move follows the marker.
        bool& mayMove = state_.mayMove(unit);
        if (!mayMove)
            continue;
        board_.place(unit.image, marker.left, marker.top);
        mayMove = false;
        ports_.sounds.play(storedName(unit.moveSound), CueMode::Async);
    }
    hideAllMarkers();
}

} // namespace kordevan
