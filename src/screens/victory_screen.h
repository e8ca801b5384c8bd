#pragma once

#include "battle/battle_state.h"
#include "screens/screen.h"

#include <array>

namespace kordevan {

class Battle;
class OptionsDialog;
class PictureBox;
class ScreenLabel;

// The victory screen: names the winning army and its commander; a Union victory plays
// the polonaise. The player closes it with the close box.
class VictoryScreen : public Screen {
public:
    static constexpr const char* kVictoryTune = "system/polonez.mid";
    // A Union commander of this name, exactly as typed, turns the commander
    // line into a dedication.
    static constexpr const char* kDedicationName = "Agaty Wrzos";

    VictoryScreen(Battle& battle, const OptionsDialog& options, MusicPlayer& music, Settings& settings);

    // Stops the turn clock, names the winners and, for the Union, plays the
    // polonaise.
    void activate() override;
    // On closing: the battle music's file name as it was before the polonaise.
    void putBackMusicFileName();

    void done(int result) override;

protected:
    void prepareToShow() override;

private:
    Battle& battle_;
    const OptionsDialog& options_;
    MusicPlayer& music_;
    Settings& settings_;
    PictureBox* picture_;
    ScreenLabel* commander_;
    ScreenLabel* army_;
};

} // namespace kordevan
