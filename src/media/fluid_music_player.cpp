#include "media/fluid_music_player.h"

#include "base/platform_error.h"
#include "media/tune_file.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace kordevan {
namespace {

constexpr int kScratchFrames = 1024;

} // namespace

FluidMusicPlayer::FluidMusicPlayer(AudioOutput& output, SynthWhen synthWhen)
    : output_(output),
      synthWhen_(synthWhen),
      scratch_(static_cast<std::size_t>(kScratchFrames) * 2)
{
    output_.addSource(this);
}

void FluidMusicPlayer::prepare()
{
    std::lock_guard preparing(prepareMutex_);
    if (synth_ || !output_.synthSettings())
        return;
    PresetSet presets;
    {
        std::lock_guard lock(output_.mutex());
        if (synthWhen_ == SynthWhen::FirstPlay && !startPending_)
            return;
        presets = presets_;
    }
    fluid_sfont_t* font = output_.soundfontFor(presets);
    fluid_synth_t* synth = new_fluid_synth(output_.synthSettings());
    if (!synth)
        return;
    std::lock_guard lock(output_.mutex());
    synth_ = synth;
    useFontLocked(font);
    if (open_)
        createPlayerLocked();
    if (startPending_ && player_)
        startLocked();
}

void FluidMusicPlayer::useFontLocked(fluid_sfont_t* font)
{
    if (font == font_)
        return;
    // Nothing sounds here now (the synth is new or its tune closed), and the
    // output keeps both fonts: the other synths may go on rendering either.
    if (font_)
        fluid_synth_remove_sfont(synth_, font_);
    font_ = font && fluid_synth_add_sfont(synth_, font) != FLUID_FAILED ? font : nullptr;
}

void FluidMusicPlayer::createPlayerLocked()
{
    player_ = new_fluid_player(synth_);
    if (player_ && fluid_player_add_mem(player_, tune_.data(), tune_.size()) != FLUID_OK) {
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    // Every channel starts on a preset (the piano, the drum kit), and a
    // chosen preset keeps its samples in memory. A channel the tune plays no
    // note on sounds the same without one; one it chooses a preset for later
    // takes it then.
    if (player_)
        for (int channel = 0; channel < int(soundingChannels_.size()); ++channel)
            if (!soundingChannels_.test(std::size_t(channel)))
                fluid_synth_unset_program(synth_, channel);
}

FluidMusicPlayer::~FluidMusicPlayer()
{
    output_.removeSource(this);
    // The other players may be rendering the soundfont this synth shares
    // with them (its samples keep a count of the voices that use them).
    std::lock_guard lock(output_.mutex());
    if (player_)
        delete_fluid_player(player_);
    if (synth_) {
        // The soundfont belongs to the output; take it back before the synth
        // would delete it with itself.
        if (font_)
            fluid_synth_remove_sfont(synth_, font_);
        delete_fluid_synth(synth_);
    }
}

void FluidMusicPlayer::closeLocked()
{
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_)
        fluid_synth_system_reset(synth_);
    startPending_ = false;
    open_ = false;
    tune_.clear();
    totalTicks_ = 0;
    presets_ = PresetSet();
    soundingChannels_.reset();
}

void FluidMusicPlayer::open()
{
    std::lock_guard preparing(prepareMutex_);
    {
        std::lock_guard lock(output_.mutex());
        closeLocked();
    }
    TuneFile tune = openTuneFile(fileName_);
    // A tune that asks for presets the trimmed font lacks (a player's own)
    // plays from the whole font.
    fluid_sfont_t* font = synth_ ? output_.soundfontFor(tune.presets) : nullptr;

    std::lock_guard lock(output_.mutex());
    tune_ = std::move(tune.bytes);
    totalTicks_ = tune.ticks;
    presets_ = tune.presets;
    soundingChannels_ = tune.soundingChannels;
    open_ = true;
    if (synth_) {
        useFontLocked(font);
        createPlayerLocked();
        if (!player_) {
            closeLocked();
            throw PlatformError("Nie można odtworzyć pliku muzyki " + quoted(fileName_) + ".");
        }
    }
}

void FluidMusicPlayer::requireOpen() const
{
    if (!open_)
        throw noOpenTuneError();
}

bool FluidMusicPlayer::endedLocked() const
{
    // Only the position tells: the sequencer says DONE both after stop() and,
    // some two seconds late, after the last note of the tune.
    return fluid_player_get_current_tick(player_) >= totalTicks_;
}

void FluidMusicPlayer::startLocked()
{
    startPending_ = false;
    if (endedLocked()) {
        if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING)
            fluid_player_stop(player_);
        fluid_player_seek(player_, 0);
    }
    fluid_player_play(player_);
    output_.wakeLocked();
}

void FluidMusicPlayer::play()
{
    bool makeSynth = false;
    {
        std::lock_guard lock(output_.mutex());
        requireOpen();
        if (player_) {
            startLocked();
            return;
        }
        startPending_ = true; // started by prepare() once the synth is ready
        // A player made after the output started, or one that waits for its
        // first play once the output has passed it over, makes its synth here.
        makeSynth =
            !synth_
            && (synthWhen_ == SynthWhen::FirstPlay ? output_.preparingSourcesLocked() : output_.startFinished());
    }
    if (makeSynth)
        prepare();
}

void FluidMusicPlayer::stop()
{
    std::lock_guard lock(output_.mutex());
    requireOpen();
    startPending_ = false;
    if (player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING)
        fluid_player_stop(player_);
}

bool FluidMusicPlayer::isOpen() const
{
    std::lock_guard lock(output_.mutex());
    return open_;
}

bool FluidMusicPlayer::isPlaying() const
{
    std::lock_guard lock(output_.mutex());
    return open_
           && (startPending_
               || (player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING && !endedLocked()));
}

std::int64_t FluidMusicPlayer::currentTick() const
{
    std::lock_guard lock(output_.mutex());
    return player_ ? fluid_player_get_current_tick(player_) : 0;
}

std::int64_t FluidMusicPlayer::totalTicks() const
{
    std::lock_guard lock(output_.mutex());
    return totalTicks_;
}

bool FluidMusicPlayer::mixInto(float* mix, int frames)
{
    // A synth with no tune playing and no voice left (reverb and chorus are
    // off, so nothing rings on) adds nothing: it is not rendered, and a
    // sequencer that is not playing has no time to keep.
    if (!synth_)
        return false;
    const bool playing = player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    if (!playing && fluid_synth_get_active_voice_count(synth_) == 0)
        return false;
    for (int done = 0; done < frames;) {
        const int chunk = std::min(frames - done, kScratchFrames);
        float* out = scratch_.data();
        if (fluid_synth_write_float(synth_, chunk, out, 0, 2, out, 1, 2) != FLUID_OK)
            return false;
        float* target = mix + std::size_t(done) * 2;
        for (int i = 0; i < chunk * 2; ++i)
            target[i] += out[i];
        done += chunk;
    }
    return true;
}

} // namespace kordevan
