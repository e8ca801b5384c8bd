#pragma once

// The card beside the element the pointer rests on: after the pointer has
// stayed on one unit, pit or marker for a moment (on the game's clock), a
// small card inside the board window says what it is. It takes no pointer
// events, plays no sound and changes nothing on the board.

#include "base/timer.h"
#include "battle/element.h"
#include "screens/feedback_snapshot.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kordevan {

class BoardView;

class HoverCard {
public:
    static constexpr int kDelayMs = 400;
    // The card's lines for a sprite; none when the card has nothing to say.
    using Describe = std::function<std::vector<std::string>(int image)>;

    HoverCard(BoardView& board, Clock& clock, Describe describe);
    ~HoverCard();
    HoverCard(const HoverCard&) = delete;
    HoverCard& operator=(const HoverCard&) = delete;

    // The element under the pointer, none when the pointer is on no element
    // or has left the board. A new element hides the card and starts the
    // delay; the same one again changes nothing.
    void pointerOver(std::optional<ElementRef> element);
    // A press: the card goes and waits for the pointer to move again.
    void dismiss();
    // Shows the card for a sprite at once (the keys step it through the units).
    void showFor(int image);
    // The battle changed under the card: it says what is true now, or goes
    // when its element has left the board.
    void refresh();

    // The sprite the card describes, none while it is hidden.
    std::optional<int> subject() const { return shown_; }
    void fill(FeedbackSnapshot::Card& card) const;

private:
    void show(int image);
    void hide();
    void place();

    BoardView& board_;
    Timer delay_;
    Describe describe_;
    std::optional<int> resting_; // the sprite the pointer rests on
    std::optional<int> shown_;
    std::vector<std::string> lines_;
    QLabel* widget_;
};

// The sprite a card describes for an element under the pointer: the sprite
// itself, or for a strength label the unit it rides on; none for the board
// picture.
std::optional<int> cardSubject(ElementRef element);

} // namespace kordevan
