#pragma once

// The part of the feedback layer that shows results and the turn: the loss
// rising over a struck unit, the mark where a unit fell, the log of the last
// actions in the free part of the bottom panel, the badge beside the clock,
// the faded units that have done all they may, and the hint over the board
// before the first new game. None of its widgets is a named element of the
// screen, none takes the pointer, and it changes nothing in the battle.

#include "base/timer.h"
#include "screens/battle_results.h"
#include "screens/feedback_snapshot.h"
#include "screens/turn_badge.h"

#include <QWidget>

namespace kordevan {

class BoardView;

// The arms of the side to move, the turn and the clock, beside the clock labels.
class TurnBadgeView : public QWidget {
public:
    explicit TurnBadgeView(QWidget* parent);
    void setBadge(const FeedbackSnapshot::Badge& badge);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FeedbackSnapshot::Badge badge_;
};

// The last actions, newest on top.
class ActionLogView : public QWidget {
public:
    explicit ActionLogView(QWidget* parent);
    void setLines(const std::vector<std::string>& lines);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<std::string> lines_;
};

// How to begin, over the board until a game starts.
class StartHintView : public QWidget {
public:
    explicit StartHintView(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

class FeedbackShow {
public:
    // The animation's step on the game's clock: it runs only while a figure
    // or a mark is shown.
    static constexpr int kFrameMs = 40;

    FeedbackShow(QWidget* client, BoardView& board, const Battle& battle, Clock& clock);
    ~FeedbackShow();
    FeedbackShow(const FeedbackShow&) = delete;
    FeedbackShow& operator=(const FeedbackShow&) = delete;

    void applySmallLayout();

    // Around the board's events and the menu's new game, as the screen runs them.
    void notePress(ElementRef element) { results_.notePress(element); }
    BattleResults::Men menNow() const { return BattleResults::menOf(battle_); }
    void noteClick(ElementRef clicked, const BattleResults::Men& before);
    void newGameStarted();
    // After every event: the turn, the fallen, the badge, the faded units.
    void refresh();

    // Fills the fields this part owns.
    void fill(FeedbackSnapshot& snapshot) const;

    const BattleResults& results() const { return results_; }

private:
    void tick();
    void startAnimation();
    void showLog();
    void updateAnimated();
    void paintOver(QPainter& painter, const QRect& exposed);
    static QRect floatRect(const BattleResults::Float& f);
    static QRect markRect(const BattleResults::Mark& m);

    BoardView& board_;
    const Battle& battle_;
    BattleResults results_;
    TurnCount turns_;
    bool started_ = false;
    bool raised_ = false; // above the board window, once the screen has placed it
    Timer timer_;
    TurnBadgeView* badge_;
    ActionLogView* log_;
    StartHintView* hint_;
    FeedbackSnapshot::Badge shownBadge_;
};

} // namespace kordevan
