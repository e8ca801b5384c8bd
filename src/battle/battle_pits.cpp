// Wolf pits: pit markers, entering a pit and the strike.

#include "battle/battle.h"
#include "battle/geometry.h"
#include "battle/losses.h"

#include <array>
#include <cstdint>
#include <span>

namespace kordevan {

namespace {

struct PitOffer {
    Offset offset; // of the pit from the clicked unit
    int marker;
};

using enum HexDirection;
using enum TwoHexDirection;

// Near pit markers, in the order the offsets are tested.
constexpr std::array<PitOffer, 6> kNearOffers{{
    {step(UpperRight), 58},
    {step(Right), 59},
    {step(LowerRight), 60},
    {step(LowerLeft), 60},
    {step(Left), 59},
    {step(UpperLeft), 58},
}};

// Far pit markers, offered to the two-hex movers only.
constexpr std::array<PitOffer, 6> kFarOffers{{
    {step(Up), 61},
    {step(UpRight), 62},
    {step(DownRight), 63},
    {step(Down), 63},
    {step(DownLeft), 62},
    {step(UpLeft), 61},
}};

// Pressing a pit marker moves every tested unit that stands at one of the
// marker's offsets (marker = unit + offset), one pass per offset.
struct PitEntry {
    int marker;
    int passes;
    std::array<Offset, 3> offsets;
};

constexpr std::array<PitEntry, 6> kPitEntries{{
    {58, 2, {step(UpperRight), step(UpperLeft), {}}},
    {59, 2, {step(Right), step(Left), {}}},
    {60, 2, {step(LowerRight), step(LowerLeft), {}}},
    {61, 2, {step(UpLeft), step(Up), {}}},
    {62, 2, {step(UpRight), step(DownLeft), {}}},
    {63, 3, {step(Down), step(DownRight), step(DownLeft)}},
}};

constexpr const PitEntry& entryOf(int marker)
{
    for (const PitEntry& entry : kPitEntries)
        if (entry.marker == marker)
            return entry;
    return kPitEntries.front(); // every pit marker has a row (checked below)
}

constexpr bool everyPitMarkerHasAnEntry()
{
    for (SpriteFamily family : {SpriteFamily::NearPitMarker, SpriteFamily::FarPitMarker})
        for (int marker : imagesOf(family))
            if (entryOf(marker).marker != marker)
                return false;
    return true;
}
static_assert(everyPitMarkerHasAnEntry());

// The units a pit strikes, in the order they are looked for; each loses men
// by the pit factor of its roster row.
constexpr std::array<int, kUnionUnits> kPitVictims{14, 10, 9, 8, 4, 3, 5, 11, 12, 13, 6, 7};
static_assert(namesEachUnitOnce(kPitVictims, Side::Union));

// A draw below 4 sets the force of a strike.
constexpr std::array<int, 4> kPitForces{7, 4, 8, 12};

} // namespace

void Battle::layPitMarkers(int left, int top)
{
    auto offer = [&](const std::array<PitOffer, 6>& offers) {
        for (int pit : imagesOf(SpriteFamily::Pit)) {
            const Sprite& hole = board_.sprite(pit);
            for (const PitOffer& o : offers) {
                if (!hole.standsOn(left + o.offset.dLeft, top + o.offset.dTop))
                    continue;
                board_.setVisible(o.marker, true);
                board_.place(o.marker, hole.left, hole.top);
            }
        }
    };
    offer(kNearOffers);
    if (state_.longMove)
        offer(kFarOffers);
    // No way into a pit that an Order unit holds; this also hides a marker
    // left from an earlier click.
    for (SpriteFamily family : {SpriteFamily::NearPitMarker, SpriteFamily::FarPitMarker}) {
        for (int image : imagesOf(family)) {
            const Sprite& marker = board_.sprite(image);
            for (const UnitRow& row : kRoster)
                if (row.side == Side::Order && board_.sprite(row.image).standsOn(marker.left, marker.top))
                    board_.setVisible(image, false);
        }
    }
}

void Battle::enterPit(int image)
{
    const bool far = familyOf(image) == SpriteFamily::FarPitMarker;
    const PitEntry& entry = entryOf(image);
    const Sprite& marker = board_.sprite(image);
    auto pass = [&](const Offset& offset, std::span<const int> entrants) {
        for (int unitImage : entrants) {
            const Sprite& unit = board_.sprite(unitImage);
            if (marker.left != unit.left + offset.dLeft || marker.top != unit.top + offset.dTop)
                continue;
            board_.place(unitImage, marker.left, marker.top);
            state_.mayMove(*unitByImage(unitImage)) = false;
        }
    };
    for (int p = 0; p < entry.passes; ++p)
        pass(entry.offsets[p], far ? std::span<const int>(kTwoHexMovers) : std::span<const int>(kNearUnionMovers));
    board_.setVisible(image, false);
    board_.setVisible(SpriteFamily::NearMoveMarker, false);
    board_.setVisible(SpriteFamily::FarMoveMarker, false);
    board_.setVisible(SpriteFamily::NearPitMarker, false);
    // A near marker leaves the far ones as they are.
    if (far)
        board_.setVisible(SpriteFamily::FarPitMarker, false);
}

void Battle::springPit(int image)
{
    state_.pitRoll = kPitForces[random(4)];
    const Sprite& marker = board_.sprite(image);
    for (int victim : kPitVictims) {
        const UnitRow& row = *unitByImage(victim);
        const Sprite& unit = board_.sprite(victim);
        if (!unit.standsOn(marker.left, marker.top))
            continue;
        // A unit with no pit factor crosses the pit unharmed.
        if (row.pitFactor != 0) {
            std::int32_t& men = state_.strength[row.strengthSlot];
            men = menAfterLoss(men, row.pitFactor, state_.pitRoll * 10);
        }
        state_.pitHitTop = unit.top;
        state_.pitHitLeft = unit.left;
        closePitsAt(state_.pitHitLeft, state_.pitHitTop);
    }
}

void Battle::closePitsAt(int left, int top)
{
    for (int pit : imagesOf(SpriteFamily::Pit)) {
        if (!board_.sprite(pit).standsOn(left, top))
            continue;
        // A used pit leaves play for good: hidden and parked off the board,
        // where no unit's reach can find it again.
        board_.setVisible(pit, false);
        board_.place(pit, kParking.dLeft, kParking.dTop);
    }
}

int Battle::random(int n) { return random_.below(n); }

} // namespace kordevan
