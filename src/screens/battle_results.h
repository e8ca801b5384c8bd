#pragma once

// What the last attacks and pit strikes did, told the way a player reads it:
// the loss rising over each struck unit for a moment, a short-lived mark
// where a unit fell, and a log of the last actions, newest first. It only
// looks at the battle after each event; it never changes it.

#include "battle/battle.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kordevan {

class BattleResults {
public:
    static constexpr int kFloatMs = 1500;  // how long a loss rises over its unit
    static constexpr int kFallenMs = 2000; // how long the mark of a fallen unit stays
    static constexpr std::size_t kLogLines = 5;

    struct Float {
        int image;     // the struck unit
        int left, top; // its cell when it was struck (it may fall and leave it)
        std::string text;
        int msLeft;
    };
    struct Mark {
        int left, top; // the cell the unit stood on
        int msLeft;
    };

    // Every unit's men, taken before an event that may resolve something.
    using Men = std::array<std::int32_t, kUnits>;
    static Men menOf(const Battle& battle) { return battle.state().strength; }

    explicit BattleResults(const Board& board);

    // A press on a unit: its figures are the ones its side attacks with next.
    void notePress(ElementRef element);
    // After a click ran: the attack or pit strike it resolved, if any, with
    // each struck unit's loss measured against its men before.
    void noteClick(ElementRef clicked, const Men& before, const Battle& battle, int turn);
    // Units that left the board since the last look leave their marks.
    void observe(const Board& board, int turn);
    // A new game: figures, marks and the log start afresh.
    void clear(const Board& board);

    // Time passes for the figures and marks; gone ones are dropped.
    void advance(int ms);
    bool animating() const { return !floats_.empty() || !marks_.empty(); }

    const std::vector<Float>& floats() const { return floats_; }
    const std::vector<Mark>& marks() const { return marks_; }
    const std::deque<std::string>& log() const { return log_; }

private:
    void strike(const std::string& who, Side actor, const UnitRow& row, std::int32_t before, std::int32_t after,
                int turn);
    void addLine(std::string line);
    void lookAt(const Board& board);

    std::array<int, 2> lastPressed_{}; // by Side: the unit whose figures attack next, 0 when none
    std::array<bool, kUnits> wasVisible_{};
    std::array<int, kUnits> lastLeft_{}, lastTop_{};
    std::vector<Float> floats_;
    std::vector<Mark> marks_;
    std::deque<std::string> log_;
};

// "Tura 3 · " before a line, nothing before the first turn.
std::string turnPrefix(int turn);

} // namespace kordevan
