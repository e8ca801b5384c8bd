/*
 * Joins the hover card and the feedback show behind one object and passes each event of the battle
 * screen to the part it concerns. Only following the battle and taking a snapshot involve both
 * parts. For a click, the caller takes the men with menNow before the rule runs and hands them
 * back to noteClick afterwards.
 */
#include "screens/feedback_layer.h"

#include "battle/battle.h"
#include "battle/card_lines.h"
#include "screens/feedback_show.h"
#include "screens/hover_card.h"

namespace kordevan {

FeedbackLayer::FeedbackLayer(const Battle& battle, BoardView& board, QWidget* client, Clock& clock)
    : battle_(battle),
      card_(std::make_unique<HoverCard>(board, clock,
                                        [this](int image) { return cardLines(battle_, image, sideToMove(battle_)); })),
      show_(std::make_unique<FeedbackShow>(client, board, battle, clock))
{}

// Defined here because the header only forward-declares the two parts, and unique_ptr needs their
// full types to delete them.
FeedbackLayer::~FeedbackLayer() = default;

void FeedbackLayer::follow()
{
    card_->refresh();
    show_->refresh();
}

void FeedbackLayer::notePress(ElementRef element) { show_->notePress(element); }

BattleResults::Men FeedbackLayer::menNow() const { return show_->menNow(); }

void FeedbackLayer::noteClick(ElementRef clicked, const BattleResults::Men& before)
{
    show_->noteClick(clicked, before);
}

void FeedbackLayer::newGameStarted() { show_->newGameStarted(); }

void FeedbackLayer::applySmallLayout() { show_->applySmallLayout(); }

void FeedbackLayer::pointerOver(std::optional<ElementRef> element) { card_->pointerOver(element); }

void FeedbackLayer::dismissCard() { card_->dismiss(); }

std::optional<int> FeedbackLayer::nextCardUnit(bool forward) const
{
    const std::optional<Side> side = sideToMove(battle_);
    if (!side)
        return std::nullopt;
    // Steps from the unit the card shows now, within the units of the side to move.
    return stepThrough(unitsInReadingOrder(battle_, *side), card_->subject(), forward);
}

void FeedbackLayer::showCard(int image) { card_->showFor(image); }

FeedbackSnapshot FeedbackLayer::snapshot() const
{
    FeedbackSnapshot shot;
    // The card fills only its own field; the show fills the rest and leaves that field alone.
    card_->fill(shot.card);
    show_->fill(shot);
    return shot;
}

} // namespace kordevan
