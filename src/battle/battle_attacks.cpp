// Attack markers and attack resolution.

#include "base/sound_cue_names.h"
#include "battle/battle.h"
#include "battle/geometry.h"
#include "battle/losses.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kordevan {

namespace {

// One attack marker per side and direction, in the order the directions are tested.
struct AttackDirection {
    Offset offset;
    std::array<int, 2> marker; // indexed by the attacking side
};

using enum HexDirection;

constexpr std::array<AttackDirection, 6> kAttackDirections{{
    {step(UpperRight), {47, 52}},
    {step(Right), {48, 53}},
    {step(LowerLeft), {49, 54}},
    {step(Left), {50, 55}},
    {step(UpperLeft), {51, 56}},
    {step(LowerRight), {22, 57}},
}};

// The order in which each side's units are tested as targets.
constexpr std::array<int, kOrderUnits> kOrderTargets{20, 21, 19, 18, 17, 16, 15};
constexpr std::array<int, kUnionUnits> kUnionTargets{14, 10, 5, 8, 9, 3, 4, 6, 7, 11, 12, 13};
constexpr std::array<int, kUnionUnits> kUnionDefenders{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
static_assert(namesEachUnitOnce(kOrderTargets, Side::Order));
static_assert(namesEachUnitOnce(kUnionTargets, Side::Union));
static_assert(namesEachUnitOnce(kUnionDefenders, Side::Union));

// The enemies an attacking side looks for when it lays its markers, and when
// it strikes, in that order; indexed by the attacking side.
struct EnemyOrders {
    std::span<const int> marked;
    std::span<const int> struck;
};
constexpr std::array<EnemyOrders, 2> kEnemyOrders{{
    {kOrderTargets, kOrderTargets},
    {kUnionTargets, kUnionDefenders},
}};

constexpr bool markersMatchTheirFamilies()
{
    for (Side side : {Side::Union, Side::Order})
        for (const AttackDirection& d : kAttackDirections)
            if (familyOf(d.marker[index(side)]) != rulesOf(side).attackMarkers)
                return false;
    return true;
}
static_assert(markersMatchTheirFamilies());

// Lays the attacking side's marker on every enemy that stands next to the
// attacker at (left, top); a marker already placed in the same direction
// moves. True when at least one marker was laid.
bool markEnemies(Board& board, Side attacker, int left, int top)
{
    bool laid = false;
    for (int enemy : kEnemyOrders[index(attacker)].marked) {
        for (const AttackDirection& d : kAttackDirections) {
            if (!board.sprite(enemy).standsOn(left + d.offset.dLeft, top + d.offset.dTop))
                continue;
            const int marker = d.marker[index(attacker)];
            board.setVisible(marker, true);
            board.place(marker, left + d.offset.dLeft, top + d.offset.dTop);
            laid = true;
        }
    }
    return laid;
}

} // namespace

void Battle::layAttackMarkers(Side side, int left, int top)
{
    if (markEnemies(board_, side, left, top))
        spendAttack(side, left, top);
}

void Battle::spendAttack(Side side, int left, int top)
{
    for (const UnitRow& row : kRoster)
        if (row.side == side && board_.sprite(row.image).standsOn(left, top))
            state_.mayAttack(row) = false;
}

void Battle::aimAttack(int image)
{
    const Sprite& marker = board_.sprite(image);
    SideState& attacker = state_.side(*attackerOf(*familyOf(image)));
    attacker.targetLeft = marker.left;
    attacker.targetTop = marker.top;
    ports_.sounds.play(storedName(Cue::Battle), CueMode::Async);
}

std::vector<Strike> Battle::attackOutcome(Side side, int left, int top) const
{
    const SideState& attacker = state_.side(side);
    const std::int32_t force = attacker.selectedStrength * attacker.selectedAttack;
    // Every defender on the cell loses men to the attacker's force.
    std::vector<Strike> struck;
    for (int image : kEnemyOrders[index(side)].struck) {
        if (!board_.sprite(image).standsOn(left, top))
            continue;
        const UnitRow& row = *unitByImage(image);
        const std::int32_t men = state_.strength[row.strengthSlot];
        struck.push_back({image, men, menAfterLoss(men, row.defenceFactor, force)});
    }
    return struck;
}

void Battle::resolveAttack(Side side)
{
    const SideState& attacker = state_.side(side);
    for (const Strike& strike : attackOutcome(side, attacker.targetLeft, attacker.targetTop))
        state_.strength[unitByImage(strike.image)->strengthSlot] = strike.menAfter;
    board_.setVisible(rulesOf(side).attackMarkers, false);
}

} // namespace kordevan
