#pragma once

// The battle: the board, the flat state and the operations of the battle
// screen, without any toolkit. The battle screen (TForm2) owns one and draws
// it; the driver and the tests drive the same object.

#include "battle/battle_state.h"
#include "battle/board.h"
#include "battle/stacking.h"
#include "toolkit/ports.h"
#include "toolkit/timer.h"

namespace kordevan {

enum class MouseButton { Left, Right, Middle };

struct BattlePorts {
    SoundCues& sounds;
    MusicPlayer& music; // the battle screen's MediaPlayer1
    ModalScreens& screens;
    Shell& shell;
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

    // The end-turn button.
    void BitBtn1Click();

    // Pointer events routed by the board view: a press (any button) and a
    // click (primary button down and up on the same element).
    void press(ElementRef element, MouseButton button);
    void click(ElementRef element);

    // Strength labels follow their units and show their counts of men.
    void Timer2Timer();

    void uklad();

    BattleState& state() { return state_; }
    const BattleState& state() const { return state_; }
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    Settings& settings() { return settings_; }
    Timer& timer1() { return timer1_; }
    Timer& timer2() { return timer2_; }
    bool endTurnButtonVisible() const { return endTurnVisible_; }

private:
    Settings& settings_;
    BattlePorts ports_;
    BattleState state_;
    Board board_;
    Timer timer1_;
    Timer timer2_;
    bool endTurnVisible_ = false;
};

} // namespace kordevan
