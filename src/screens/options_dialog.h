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

// TForm5: the length of a turn, the battle music and the names of the two
// commanders. The music follows the pointer and the clicks at once; the turn
// length is taken over when the dialog closes; the names stay in their edit
// boxes, where the victory screen reads them.
class OptionsDialog : public Screen {
public:
    static constexpr const char* kMidiFilter = "Plik midi|*.mid";
    static constexpr int kTrackCount = 4; // Label1..Label4; Label7 stands in for Label4

    OptionsDialog(Settings& settings, GamePorts& ports);

    // Label1MouseMove..Label4MouseMove (track 0..3): a preview of the track,
    // unless one is playing or a track has been chosen.
    void trackMouseMove(int track);
    // Label1Click..Label4Click: the track is chosen and plays.
    void trackClick(int track);
    // The pointer on the frame's own background: the end of a preview.
    void GroupBox1MouseMove();
    // "Przeglądaj": a MIDI file of the player's choice.
    void BitBtn1Click();
    void BitBtn2Click();
    // Takes over the turn length of the selected radio button.
    void FormClose();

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
    ScreenLabel* label7_;
    std::array<QRadioButton*, 4> radios_{};
    QGroupBox* frame_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QImage backdrop_; // key colour already transparent, so the green shows there
    bool previewPlaying_ = false;
    bool trackChosen_ = false; // once set, stays set for the rest of the run
};

} // namespace kordevan
