#pragma once

// What the feedback layer shows over the battle screen at one moment. The
// layer only adds to the battle screen: it changes no rule, moves no element
// of the screen and spends no move or attack. The driver prints this on its
// `feedback` line; the tests read it.

#include <string>
#include <vector>

namespace kordevan {

struct FeedbackSnapshot {
    // The card shown beside the element the pointer rests on.
    struct Card {
        bool shown = false;
        std::string forElement; // the element's object name, "" when none
        std::vector<std::string> lines;
    };
    // A loss rising over the struck unit.
    struct Float {
        std::string text;
        std::string over; // the struck unit's object name
        int msLeft = 0;
    };
    // The mark where a unit fell, at its cell's left and top.
    struct Fallen {
        int left = 0;
        int top = 0;
        int msLeft = 0;
    };
    // Whose turn it is and what is left of it.
    struct Badge {
        bool shown = false;
        std::string side; // "Unia" or "Zakon"
        int turn = 0;     // from 1 at a new game
        std::string clock;
        bool warning = false; // the last seconds of a counting-down turn

        bool operator==(const Badge&) const = default;
    };

    Card card;
    std::vector<Float> floats;
    std::vector<Fallen> fallen;
    std::vector<std::string> log; // newest first, at most five
    Badge badge;
    std::string hint;                // over the board before the first new game
    std::vector<std::string> dimmed; // sprites drawn dimmed, in sprite order
};

} // namespace kordevan
