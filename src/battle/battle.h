#pragma once

// The battle: the board, the flat state and the operations of the battle
// screen, without any toolkit. The battle screen owns one and draws
// it; the driver and the tests drive the same object.

#include "base/mouse_button.h"
#include "base/ports.h"
#include "base/timer.h"
#include "battle/battle_state.h"
#include "battle/board.h"
#include "battle/random_sequence.h"
#include "battle/element.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kordevan {

struct BattlePorts {
    SoundCues& sounds;
    MusicPlayer& music; // the battle screen's MediaPlayer1
    ModalScreens& screens;
    Shell& shell;
    PictureSlot& banner; // the turn banner's picture
};

// What the information panel and the clock show; the battle screen puts each
// caption into its label.
struct PanelCaptions {
    std::string kind;
    std::string secondLine;
    std::string thirdLine;
    std::string attack = "Atak:";
    std::string defence = "Obrona:";
    std::string men; // the unit's count of men
    std::string clockMinutes;
    std::string clockSeconds;
};

// What an attack or a strike does to one unit it hits.
struct Strike {
    int image; // the struck unit's sprite
    std::int32_t menBefore;
    std::int32_t menAfter;
};

class Battle {
public:
    // The design-time music file, opened (not played) while the screen is built.
    static constexpr const char* kDesignMusicFile = "SYSTEM\\DUMKA.mid";
    static constexpr const char* kDefaultMusicFile = "system/dumka.mid";
    static constexpr const char* kInstructions = "instr/index.html";

    Battle(Settings& settings, BattlePorts ports, Clock& clock);

    // Once, when the battle screen is built at program start (appDir is already set).
    void setUp();

    // Menu "&Gra".
    void newGame();
    void openExitScreen();
    // Menu "&Opcje", "Pomoc".
    void openOptions();
    void openManual();
    void openAbout();

    // The end-turn button, and the menu's "&Nastepna tura" even while the
    // button is hidden: hands the turn to the other side and shows the turn
    // banner modally.
    void endTurn();

    // Pointer events routed by the board view: a press (any button) and a
    // click (primary button down and up on the same element). They dispatch
    // to the rules below by the element's family.
    void press(ElementRef element, MouseButton button);
    void click(ElementRef element);

    // Strength labels follow their units and show their counts of men (Timer2).
    void followUnitsWithLabels();
    // The turn clock, once a second while a turn runs (Timer1).
    void tickTurnClock();

    // Every unit back on its start cell, shown.
    void placeUnitsAtStart();

    // --- Information panel (press on a unit or a pit) ---
    void selectUnit(int image); // shows it; its side's attack figures; attack markers
    void describePit();

    // --- Moves ---
    void layMoveMarkers(int image); // around the clicked unit (and pit markers for the Union)
    void moveToMarker(int image);   // Image35..Image46: carries out the move

    // --- Attacks ---
    // Lays the side's attack markers on the enemies next to (left, top); when
    // there was one, the unit there spends its attack.
    void layAttackMarkers(Side side, int left, int top);
    void spendAttack(Side side, int left, int top);
    void aimAttack(int image);     // remembers the target, battle sound
    void resolveAttack(Side side); // strikes the target, hides the side's markers
    // What the side's attack would do if it were resolved now against the
    // cell (left, top), with the figures of the side's unit pressed last:
    // every defender on that cell, in the order they are struck. The
    // resolution itself applies exactly this; nothing changes here.
    std::vector<Strike> attackOutcome(Side side, int left, int top) const;

    // --- Wolf pits ---
    void layPitMarkers(int left, int top); // around a clicked Union unit
    void enterPit(int image);              // Image58..Image63: into the pit
    void springPit(int image);             // the pit strikes
    void closePitsAt(int left, int top);   // uses up the pits on a cell
    // A draw below n from the game's one random sequence.
    int random(int n);

    // --- Turns ---
    void removeFallenUnits();
    void checkDefeat();
    void hideAllMarkers();

    BattleState& state() { return state_; }
    const BattleState& state() const { return state_; }
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    Timer& turnClockTimer() { return turnClockTimer_; }
    Timer& labelTimer() { return labelTimer_; }
    bool endTurnButtonVisible() const { return endTurnVisible_; }
    const PanelCaptions& panel() const { return panel_; }
    // True once a turn has been handed to a side: from then on one side has
    // the move (the Union while unionTurn is 1, the Order otherwise).
    bool turnHasBegun() const { return turnHasBegun_; }

private:
    Settings& settings_;
    BattlePorts ports_;
    BattleState state_;
    Board board_;
    Timer turnClockTimer_;
    Timer labelTimer_;
    bool endTurnVisible_ = false;
    bool turnHasBegun_ = false;
    PanelCaptions panel_;
    RandomSequence random_;
};

} // namespace kordevan
