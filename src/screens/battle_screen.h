#pragma once

#include "screens/game_ports.h"
#include "battle/battle.h"
#include "screens/feedback_snapshot.h"
#include "screens/screen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QMenuBar;
class QPushButton;
class QScrollArea;
class QAction;

namespace kordevan {

class BoardView;
class FeedbackLayer;
class PictureBox;
class ScreenLabel;

// The battle screen. It owns the battle and draws it.
class BattleScreen : public Screen {
public:
    // banner: the turn banner's picture, filled at each end of turn.
    BattleScreen(Settings& settings, GamePorts& ports, PictureSlot& banner);
    ~BattleScreen() override;

    void activate() override;
    // Fills the screen, and keeps filling it when the resolution changes.
    void placeOnScreen() override;
    void applyScale(const ScreenScale& scale) override;

    Battle& battle() { return *battle_; }
    BoardView& boardView() { return *board_; }

    // Gives an element its picture: a board sprite (Image3..Image63) or a
    // frame tile (Image2, Image64..Image89).
    void setPicture(int image, const QImage& picture, const std::string& path);
    // The path last loaded into the element, empty when none.
    std::string picturePath(int image) const;

    bool locate(const QString& name, QWidget*& widget, QPoint& point) override;
    // Scrolls the board window so that the board position is in view.
    void revealBoardPoint(QPoint boardPos);

    // Runs a rule of the battle for an event (menu item, end-turn button,
    // board press or click, timer tick) under the one guard, then repaints
    // what it changed, whether it ended normally or not.
    void act(const std::function<void(Battle&)>& rule);

    // What the feedback layer over the board and the panel shows now.
    FeedbackSnapshot feedback() const;

protected:
    void prepareToShow() override;
    void resizeEvent(QResizeEvent*) override;
    // Tab and Shift+Tab step the card through the units of the side to move.
    bool focusNextPrevChild(bool next) override;

private:
    void buildMenu();
    void layOut();
    void applySmallLayout();
    QAction* addItem(QMenu* menu, const QString& caption, void (Battle::*rule)());
    // Brings the widgets in line with the battle: the board only when its
    // revision moved on, so an idle tick repaints nothing.
    void repaintChanges();

    Settings& settings_;
    GamePorts& ports_;
    std::unique_ptr<Battle> battle_;
    QMenuBar* menu_;
    QWidget* client_;
    QPushButton* endTurnButton_;
    QScrollArea* boardWindow_;
    BoardView* board_;
    std::unique_ptr<FeedbackLayer> feedback_;
    std::map<int, PictureBox*> tiles_;
    std::map<QString, ScreenLabel*> labels_;
    PanelCaptions shownPanel_;
    std::uint64_t shownRevision_ = 0; // the board's revision as last painted
    // The path last loaded into each board sprite, empty when none.
    std::array<std::string, Board::kMaxImage + 1> spritePictures_;
};

} // namespace kordevan
