#pragma once

// The feedback layer over the battle screen: what it shows the players on top
// of the board and the panel. It only reads the battle: it changes no rule,
// no element of the screen and no state, plays no sound and spends no move
// or attack. Each part keeps to its own files; the layer joins them.

#include "battle/element.h"
#include "screens/feedback_snapshot.h"

#include <memory>
#include <optional>

namespace kordevan {

class Battle;
class BoardView;
class Clock;
class HoverCard;

class FeedbackLayer {
public:
    FeedbackLayer(const Battle& battle, BoardView& board, Clock& clock);
    ~FeedbackLayer();
    FeedbackLayer(const FeedbackLayer&) = delete;
    FeedbackLayer& operator=(const FeedbackLayer&) = delete;

    // After every rule the battle screen has run and repainted: the parts
    // follow what changed.
    void follow();

    // The pointer over the board (from the board view); a press on the board
    // or a key that acts sends the card away.
    void pointerOver(std::optional<ElementRef> element);
    void dismissCard();

    // Tab and Shift+Tab: the unit of the side to move that the card shows
    // next, none when that side has none (or before the first turn).
    std::optional<int> nextCardUnit(bool forward) const;
    // Shows the card for a unit at once.
    void showCard(int image);

    // What the layer shows now.
    FeedbackSnapshot snapshot() const;

private:
    const Battle& battle_;
    std::unique_ptr<HoverCard> card_;
};

} // namespace kordevan
