#pragma once

// Whose turn it is and what is left of it, as the badge beside the clock
// shows it; which units of the side to move have done all they may; and the
// hint over the board before the first new game. Read from the battle after
// each event, never written to it.

#include "battle/battle.h"
#include "screens/feedback_snapshot.h"

#include <string>
#include <vector>

namespace kordevan {

// The last seconds of a counting-down turn that the badge marks.
constexpr int kWarningSeconds = 5;

// The words over the board until a game starts.
constexpr const char* kStartHint =
    "Aby zacząć bitwę, wybierz w menu Gra \u2192 Nowa, a potem kliknij klepsydrę w lewym górnym rogu.";

// Counts the turns: every hand-over of the turn is one more, and a new game
// starts again from 1 (from 0 while no side has had the turn yet).
class TurnCount {
public:
    explicit TurnCount(const BattleState& state) : unionTurn_(state.unionTurn) {}

    // After every event: a change of the side to move is an end of turn.
    void observe(const BattleState& state);
    void newGame() { turn_ = handedOver_ ? 1 : 0; }
    int turn() const { return turn_; }

private:
    bool unionTurn_;
    bool handedOver_ = false;
    int turn_ = 0;
};

// "m:ss": the time left in a counting-down turn, the clock's own minutes
// and seconds while it counts up.
std::string clockText(const BattleState& state, const Settings& settings);

// The badge: shown once a side has the turn.
FeedbackSnapshot::Badge badgeOf(const BattleState& state, const Settings& settings, int turn);

// The units of the side to move, still on the board, that have used both
// their move and their attack, in sprite order; none while no side has the turn.
std::vector<int> spentUnits(const Battle& battle, int turn);

} // namespace kordevan
