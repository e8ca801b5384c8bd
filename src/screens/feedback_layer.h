#pragma once

// The feedback layer over the battle screen: what it shows the players on top
// of the board and the panel. It only reads the battle: it changes no rule,
// no element of the screen and no state, plays no sound and spends no move
// or attack. Each part keeps to its own files; the layer joins them.

#include "battle/element.h"
#include "screens/battle_results.h"
#include "screens/feedback_snapshot.h"

#include <memory>
#include <optional>

class QWidget;

namespace kordevan {

class Battle;
class BoardView;
class Clock;
class FeedbackShow;
class HoverCard;

class FeedbackLayer {
public:
    // client: the screen's client area, where the badge, the log and the
    // hint stand.
    FeedbackLayer(const Battle& battle, BoardView& board, QWidget* client, Clock& clock);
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

    // Around the board's presses and clicks and the menu's new game: what an
    // attack or a pit strike did, the attacker, and a game that has begun.
    void notePress(ElementRef element);
    BattleResults::Men menNow() const;
    void noteClick(ElementRef clicked, const BattleResults::Men& before);
    void newGameStarted();
    // The badge, the log and the hint take their places in the 800x600 layout.
    void applySmallLayout();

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
    std::unique_ptr<FeedbackShow> show_;
};

} // namespace kordevan
