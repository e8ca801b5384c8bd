// Attack markers and attack resolution.

#include "base/sound_cue_names.h"
#include "battle/battle.h"
#include "battle/geometry.h"
#include "battle/losses.h"

#include <array>
#include <cstdint>

namespace kordevan {

namespace {

// One attack marker per side and direction, in the order the directions are tested.
struct AttackDirection {
    Offset offset;
    int unionMarker;
    int orderMarker;
};

constexpr std::array<AttackDirection, 6> kAttackDirections{{
    {{+30, -45}, 47, 52},
    {{+60, 0}, 48, 53},
    {{-30, +45}, 49, 54},
    {{-60, 0}, 50, 55},
    {{-30, -45}, 51, 56},
    {{+30, +45}, 22, 57},
}};

// The order in which each side's units are tested as targets.
constexpr std::array<int, kOrderUnits> kOrderTargets{20, 21, 19, 18, 17, 16, 15};
constexpr std::array<int, kUnionUnits> kUnionTargets{14, 10, 5, 8, 9, 3, 4, 6, 7, 11, 12, 13};
constexpr std::array<int, kUnionUnits> kUnionDefenders{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
static_assert(namesEachUnitOnce(kOrderTargets, Side::Order));
static_assert(namesEachUnitOnce(kUnionTargets, Side::Union));
static_assert(namesEachUnitOnce(kUnionDefenders, Side::Union));

using MarkerOfSide = int AttackDirection::*;

// Lays the attacking side's marker on every enemy that stands next to the
// attacker at (left, top); a marker already placed in the same direction
// moves. True when at least one marker was laid.
template <std::size_t N>
bool markEnemies(Board& board, const std::array<int, N>& enemies, MarkerOfSide markerOf, int left, int top)
{
    bool laid = false;
    for (int enemy : enemies) {
        for (const AttackDirection& d : kAttackDirections) {
            if (!board.sprite(enemy).standsOn(left + d.offset.dLeft, top + d.offset.dTop))
                continue;
            Sprite& marker = board.sprite(d.*markerOf);
            marker.visible = true;
            marker.top = top + d.offset.dTop;
            marker.left = left + d.offset.dLeft;
            laid = true;
        }
    }
    return laid;
}

// Every defender on the target cell loses men to the attacker's force.
template <std::size_t N>
void strike(const Board& board, BattleState& state, const std::array<int, N>& defenders, int left, int top,
            std::int32_t force)
{
    for (int image : defenders) {
        if (!board.sprite(image).standsOn(left, top))
            continue;
        const UnitRow& row = *unitByImage(image);
        std::int32_t& men = state.strength[row.strengthSlot];
        men = menAfterLoss(men, row.defenceFactor, force);
    }
}

void hideMarkers(Board& board, MarkerOfSide markerOf)
{
    for (const AttackDirection& d : kAttackDirections)
        board.sprite(d.*markerOf).visible = false;
}

} // namespace

void Battle::layAttackMarkers(Side side, int left, int top)
{
    const bool laid = side == Side::Union
                          ? markEnemies(board_, kOrderTargets, &AttackDirection::unionMarker, left, top)
                          : markEnemies(board_, kUnionTargets, &AttackDirection::orderMarker, left, top);
    if (laid)
        spendAttack(side, left, top);
}

void Battle::spendAttack(Side side, int left, int top)
{
    for (const UnitRow& row : kRoster) {
        if (row.side != side || !board_.sprite(row.image).standsOn(left, top))
            continue;
        if (side == Side::Union)
            state_.mayAttackUnion[row.flagSlot] = false;
        else
            state_.mayAttackOrder[row.flagSlot] = false;
    }
}

void Battle::aimAttack(int image)
{
    const Sprite& marker = board_.sprite(image);
    if (familyOf(image) == SpriteFamily::UnionAttackMarker) {
        state_.unionTargetLeft = marker.left;
        state_.unionTargetTop = marker.top;
    } else {
        state_.orderTargetLeft = marker.left;
        state_.orderTargetTop = marker.top;
    }
    ports_.sounds.play(storedName(Cue::Battle), CueMode::Async);
}

void Battle::resolveAttack(Side side)
{
    if (side == Side::Union) {
        const std::int32_t force = state_.selectedUnionStrength * state_.selectedUnionAttack;
        strike(board_, state_, kOrderTargets, state_.unionTargetLeft, state_.unionTargetTop, force);
        hideMarkers(board_, &AttackDirection::unionMarker);
    } else {
        const std::int32_t force = state_.selectedOrderStrength * state_.selectedOrderAttack;
        strike(board_, state_, kUnionDefenders, state_.orderTargetLeft, state_.orderTargetTop, force);
        hideMarkers(board_, &AttackDirection::orderMarker);
    }
}

} // namespace kordevan
