#pragma once

#include "media/audio_output.h"
#include "media/soundfont_presets.h"
#include "base/ports.h"

#include <bitset>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

using fluid_player_t = struct _fluid_player_t;

namespace kordevan {

// A MIDI music player: a FluidSynth synth and sequencer rendered inside the
// program's AudioOutput callback. Several players may sound at once.
//
// Creating a synth and loading the soundfont take tens of milliseconds, so
// the synth is made on the output's start-up thread (prepare()). Until then
// open() only reads and checks the file, and a play() that comes early
// starts the tune as soon as the synth is ready.
//
// A synth holds well over a megabyte whether it sounds or not. A player that
// is seldom heard may leave it to its first play() instead (SynthWhen::
// FirstPlay): a few milliseconds on the calling thread, once.
class FluidMusicPlayer : public MusicPlayer, private AudioSource {
public:
    enum class SynthWhen { AtStart, FirstPlay };

    explicit FluidMusicPlayer(AudioOutput& output, SynthWhen synthWhen = SynthWhen::AtStart);
    ~FluidMusicPlayer() override;
    FluidMusicPlayer(const FluidMusicPlayer&) = delete;
    FluidMusicPlayer& operator=(const FluidMusicPlayer&) = delete;

    void setFileName(const std::string& name) override { fileName_ = name; }
    const std::string& fileName() const override { return fileName_; }
    // Closes (silences) the open tune, then opens fileName(). Throws
    // PlatformError naming the file when it is missing or not a playable
    // MIDI file; the player then has no open file.
    void open() override;
    // Plays from the current position; a tune that has ended starts again.
    void play() override;
    // Halts at the current position.
    void stop() override;

    bool isOpen() const;
    bool isPlaying() const;           // playing, or waiting for the soundfont to play
    std::int64_t currentTick() const; // position in the open tune
    std::int64_t totalTicks() const;  // length of the open tune

private:
    bool mixInto(float* mix, int frames) override;
    void prepare() override;
    void createPlayerLocked();
    void closeLocked();
    void startLocked();
    void requireOpen() const;
    void useFontLocked(fluid_sfont_t* font);
    bool endedLocked() const;

    AudioOutput& output_;
    const SynthWhen synthWhen_;
    std::string fileName_;
    // Everything below is shared with the audio thread: guarded by output_.mutex().
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_sfont_t* font_ = nullptr; // the output's font the synth plays from
    bool startPending_ = false;
    bool open_ = false;
    std::vector<unsigned char> tune_;  // the open file, for a synth made later
    PresetSet presets_;                // what it asks of the soundfont
    std::bitset<16> soundingChannels_; // the channels it plays notes on
    std::int64_t totalTicks_ = 0;
    std::vector<float> scratch_;
    // Held while the synth is made and while a tune is opened: either may
    // choose the synth's font, and only they set synth_.
    std::mutex prepareMutex_;
};

} // namespace kordevan
