#pragma once

// The battle: the board, the flat state and the operations of the battle
// screen, without any toolkit. The battle screen (TForm2) owns one and draws
// it; the driver and the tests drive the same object.

#include "base/mouse_button.h"
#include "base/ports.h"
#include "base/timer.h"
#include "battle/battle_state.h"
#include "battle/board.h"
#include "battle/random_sequence.h"
#include "battle/stacking.h"

#include <functional>
#include <string>

namespace kordevan {

struct BattlePorts {
    SoundCues& sounds;
    MusicPlayer& music; // the battle screen's MediaPlayer1
    ModalScreens& screens;
    Shell& shell;
    PictureSlot& banner; // the turn banner's picture (TForm7.Image1)
};

// The captions of the information panel and the clock; the battle screen
// shows them in its labels of the same names.
struct PanelCaptions {
    std::string label1;             // kind
    std::string label9;             // second line
    std::string label10;            // third line
    std::string label3 = "Atak:";   // attack value
    std::string label5 = "Obrona:"; // defence value
    std::string label8;             // count of men
    std::string label11;            // clock minutes
    std::string label12;            // clock seconds
};

class Battle {
public:
    // The design-time music file, opened (not played) while the screen is built.
    static constexpr const char* kDesignMusicFile = "SYSTEM\\DUMKA.mid";
    static constexpr const char* kDefaultMusicFile = "system/dumka.mid";
    static constexpr const char* kInstructions = "instr/index.html";

    Battle(Settings& settings, BattlePorts ports, Clock& clock);

    // Creation of the battle screen at program start (appDir is already set).
    void FormCreate();

    // Menu "&Gra".
    void Nowa1Click();
    void Wyj1Click();  // "&Nastepna tura": presses the end-turn button
    void Wyj2Click();  // "&Wyjscie": the exit screen
    // Menu "&Opcje", "Pomoc".
    void Gra2Click();
    void OAutorze1Click();
    void OAutorze2Click();

    // The end-turn button: hands the turn to the other side and shows the
    // turn banner modally.
    void BitBtn1Click();

    // Pointer events routed by the board view: a press (any button) and a
    // click (primary button down and up on the same element). They dispatch
    // to the handlers below by the element's family.
    void press(ElementRef element, MouseButton button);
    void click(ElementRef element);

    // Strength labels follow their units and show their counts of men.
    void Timer2Timer();
    // The turn clock, once a second while a turn runs.
    void Timer1Timer();
    // Runs after every tick of Timer1 and Timer2 that ends normally, for
    // whoever shows the battle.
    void setAfterTick(std::function<void()> hook) { afterTick_ = std::move(hook); }

    void uklad();

    // --- Information panel (press on a unit or a pit) ---
    void unitMouseDown(int image);
    void pitMouseDown(int image);

    // --- Moves ---
    void unionUnitClick(int image);     // lays near (and far) move markers
    void orderUnitClick(int image);     // lays near move markers
    void moveMarkerMouseDown(int image); // Image35..Image46: carries out the move

    // --- Attacks ---
    void atakuj(int left, int top);   // Union attack markers around (left, top)
    void atakuj1(int left, int top);  // Order attack markers
    void wykonanyatak(int left, int top);  // spends a Union unit's attack right
    void wykonanyatak2(int left, int top); // spends an Order unit's attack right
    void attackMarkerMouseDown(int image); // remembers the target, battle sound
    void Image47Click(); // resolves a Union attack (all six Union markers)
    void Image52Click(); // resolves an Order attack (all six Order markers)

    // --- Wolf pits ---
    void ruchnadoly(int left, int top);    // pit markers around a clicked Union unit
    void pitMarkerMouseDown(int image);    // Image58..Image63: into the pit
    void pitMarkerClick(int image);        // the pit strikes
    void wylaczdol(int top, int left);     // uses up the pits on a cell
    // A draw below n from the game's one random sequence.
    int random(int n);

    // --- Turns ---
    void zniknij();     // takes destroyed units off the board
    void sprawdz();     // sets the defeat flags
    void wylwszystko(); // hides every marker

    BattleState& state() { return state_; }
    const BattleState& state() const { return state_; }
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    Settings& settings() { return settings_; }
    Timer& timer1() { return timer1_; }
    Timer& timer2() { return timer2_; }
    bool endTurnButtonVisible() const { return endTurnVisible_; }
    const PanelCaptions& panel() const { return panel_; }

private:
    Settings& settings_;
    BattlePorts ports_;
    BattleState state_;
    Board board_;
    Timer timer1_;
    Timer timer2_;
    bool endTurnVisible_ = false;
    PanelCaptions panel_;
    RandomSequence random_;
    std::function<void()> afterTick_;
};

} // namespace kordevan
