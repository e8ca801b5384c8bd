/*
 * Turns what a battle event did into something to show: loss figures over struck units, marks
 * where units fell and a short log. It works by comparing two moments. noteClick sets the men
 * counted before a click against the men after it, and observe sets each unit's visibility against
 * the last look. Both write to one log through addLine, while advance runs down the time of the
 * figures and marks. A press has to be noted before its click, because the press decides which
 * unit is named as the striker.
 */
#include "screens/battle_results.h"

#include "battle/card_lines.h"

#include <algorithm>

namespace kordevan {

namespace {

// Index of a unit in the roster: the slot of its last seen place.
std::size_t rosterIndex(const UnitRow& row) { return static_cast<std::size_t>(&row - kRoster.data()); }

} // namespace

std::string turnPrefix(int turn) { return turn > 0 ? "Tura " + std::to_string(turn) + " \u00b7 " : ""; }

BattleResults::BattleResults(const Board& board) { lookAt(board); }

void BattleResults::lookAt(const Board& board)
{
    for (const UnitRow& row : kRoster) {
        const Sprite& s = board.sprite(row.image);
        const std::size_t i = rosterIndex(row);
        wasVisible_[i] = s.visible;
        // A hidden unit keeps the cell it was last seen on, which is where observe puts its mark.
        if (s.visible) {
            lastLeft_[i] = s.left;
            lastTop_[i] = s.top;
        }
    }
}

void BattleResults::notePress(ElementRef element)
{
    if (element.kind != ElementKind::Picture)
        return;
    // A press on a picture that is no unit, such as an attack marker, leaves the remembered
    // attacker in place.
    if (const UnitRow* row = unitByImage(element.number))
        lastPressed_[index(row->side)] = row->image;
}

void BattleResults::noteClick(ElementRef clicked, const Men& before, const Battle& battle, int turn)
{
    if (clicked.kind != ElementKind::Picture)
        return;
    const auto family = familyOf(clicked.number);
    if (!family)
        return;
    const Board& board = battle.board();
    const BattleState& state = battle.state();
    // Reports each unit of the side standing on the cell, so one click can add several figures and
    // lines. With 500 men before and 380 after, the loss is 120 and 380 remain.
    auto struck = [&](Side side, int left, int top, const std::string& who, Side actor) {
        for (const UnitRow& row : kRoster) {
            if (row.side != side || !board.sprite(row.image).standsOn(left, top))
                continue;
            floats_.push_back({row.image, left, top,
                               lossFigure(before[row.strengthSlot] - state.strength[row.strengthSlot]), kFloatMs});
            strike(who, actor, row, before[row.strengthSlot], state.strength[row.strengthSlot], turn);
        }
    };
    if (family == SpriteFamily::UnionAttackMarker || family == SpriteFamily::OrderAttackMarker) {
        // The click resolved the side's attack on its target cell with the
        // figures of the side's unit pressed last.
        const Side attacker = family == SpriteFamily::UnionAttackMarker ? Side::Union : Side::Order;
        const Side defender = attacker == Side::Union ? Side::Order : Side::Union;
        const SideState& side = state.side(attacker);
        const int by = lastPressed_[index(attacker)];
        // With no unit of the side pressed yet, the number is 0 and the line says "atak" in place
        // of a name.
        const std::string who = by ? std::string(cardName(*unitByImage(by))) : std::string("atak");
        struck(defender, side.targetLeft, side.targetTop, who, attacker);
    } else if (family == SpriteFamily::NearPitMarker || family == SpriteFamily::FarPitMarker) {
        // The pit under the marker struck with the force just drawn.
        const Sprite& marker = board.sprite(clicked.number);
        struck(Side::Union, marker.left, marker.top, "Wilczy dół (siła " + std::to_string(state.pitRoll) + ")",
               Side::Union);
    }
}

void BattleResults::strike(const std::string& who, Side actor, const UnitRow& row, std::int32_t before,
                           std::int32_t after, int turn)
{
    addLine(turnPrefix(turn) + std::string(sideName(actor)) + ": " + who + " \u2192 " + std::string(cardName(row)) + " "
            + lossFigure(before - after) + " (zostaje " + cardFigure(after) + ")");
}

void BattleResults::observe(const Board& board, int turn)
{
    for (const UnitRow& row : kRoster) {
        const std::size_t i = rosterIndex(row);
        if (wasVisible_[i] && !board.sprite(row.image).visible) {
            marks_.push_back({lastLeft_[i], lastTop_[i], kFallenMs});
            addLine(turnPrefix(turn) + std::string(sideName(row.side)) + " traci: " + std::string(cardName(row)));
        }
    }
    // The new look comes last, so each fall is reported once: the next call finds the unit already
    // hidden.
    lookAt(board);
}

void BattleResults::clear(const Board& board)
{
    floats_.clear();
    marks_.clear();
    log_.clear();
    lastPressed_ = {};
    // Without a fresh look, the next observe would compare the new board with the old game's.
    lookAt(board);
}

void BattleResults::addLine(std::string line)
{
    log_.push_front(std::move(line));
    if (log_.size() > kLogLines)
        log_.pop_back();
}

void BattleResults::advance(int ms)
{
    for (Float& f : floats_)
        f.msLeft -= ms;
    for (Mark& m : marks_)
        m.msLeft -= ms;
    // A figure starting at 1500 ms and advanced by 1000 and then 600 stands at -100, and goes
    // here.
    std::erase_if(floats_, [](const Float& f) { return f.msLeft <= 0; });
    std::erase_if(marks_, [](const Mark& m) { return m.msLeft <= 0; });
}

} // namespace kordevan
