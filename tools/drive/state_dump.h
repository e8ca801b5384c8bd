#pragma once

// The answers to `dump` and `dump SCREEN`: one line of compact JSON each.

#include <stdexcept>
#include <string>
#include <vector>

namespace kordevan {
class Game;
class Screen;
struct FeedbackSnapshot;
} // namespace kordevan

namespace kordevan::drive {

// Something on a screen that the output cannot name (a pointer shape
// without a name, …).
struct DumpError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The shown screens (bottom up), the battle, the settings, the board's
// sprites and the battle screen's timers.
std::string battleJson(Game& game, const std::vector<Screen*>& shown);

// Every named element of a screen, whether it is shown or not.
std::string screenJson(Screen& screen);

// What the battle screen's feedback layer shows.
std::string feedbackJson(const FeedbackSnapshot& shot);

} // namespace kordevan::drive
