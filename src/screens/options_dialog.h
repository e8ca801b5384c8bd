#pragma once

#include "screens/game_ports.h"
#include "battle/battle_state.h"
#include "screens/screen.h"

#include <QImage>

#include <array>
#include <string>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kordevan {

class ScreenLabel;

// The options dialog: the length of a turn, the battle music and the names of the two
// commanders. The music follows the pointer and the clicks at once; the turn
// length is taken over when the dialog closes; the names stay in their edit
// boxes, where the victory screen reads them.
class OptionsDialog : public Screen {
public:
    static constexpr const char* kMidiFilter = "Plik midi|*.mid";
    // The game's own tunes; the slot for the player's file stands in for the last.
    static constexpr int kTrackCount = 4;

    OptionsDialog(Settings& settings, GamePorts& ports);

    // The pointer on a track (0..3): a preview of it, unless one is playing
    // or a track has been chosen.
    void previewTrack(int track);
    // A click on a track: it is chosen and plays.
    void chooseTrack(int track);
    // The pointer on the frame's own background.
    void endPreview();
    // "Przeglądaj": a MIDI file of the player's choice.
    void browseForTune();
    // Takes over the turn length of the selected radio button.
    void takeOverTurnLength();

    // The commanders' names as their edit boxes hold them now.
    std::string unionCommander() const;
    std::string orderCommander() const;

    bool previewPlaying() const { return previewPlaying_; }
    bool trackChosen() const { return trackChosen_; }

    void done(int result) override;

protected:
    // The edit boxes and the frame's font are made when the dialog is first
    // shown: laying out text while the game starts would slow it down.
    void prepareToShow() override;
    // Our picture over the green: a light ground under the black and blue
    // captions, a dark one under the red and white ones and under the track
    // list's title.
    void paintEvent(QPaintEvent* event) override;

private:
    void openAndPlay(const std::string& file);
    void highlight(ScreenLabel* chosen);

    Settings& settings_;
    GamePorts& ports_;
    std::array<ScreenLabel*, kTrackCount> tracks_{};
    ScreenLabel* ownTune_; // the player's file, once browsed for
    std::array<QRadioButton*, 4> turnRadios_{};
    QGroupBox* frame_;
    QLineEdit* unionCommander_ = nullptr;
    QLineEdit* orderCommander_ = nullptr;
    QImage backdrop_; // key colour already transparent, so the green shows there
    bool previewPlaying_ = false;
    bool trackChosen_ = false; // once set, stays set for the rest of the run
};

} // namespace kordevan
