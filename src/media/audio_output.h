#pragma once

#include "media/soundfont_presets.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using fluid_settings_t = struct _fluid_hashtable_t;
using fluid_sfont_t = struct _fluid_sfont_t;
using fluid_synth_t = struct _fluid_synth_t;

namespace kordevan {

class TrimmedSoundfont;

// Something that sounds: a cue player or a music player.
//
// A source that starts to sound (a cue begins, a tune is played) calls
// AudioOutput::wakeLocked() with the output's mutex held, because an output
// that has had nothing to play for a while sleeps until it is woken.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Adds `frames` interleaved stereo frames to `mix`. Returns false when
    // the source added nothing and will add nothing until it is started anew
    // (and has no time to keep meanwhile); true while it sounds. Runs on the
    // audio thread with AudioOutput::mutex() held; must not block.
    virtual bool mixInto(float* mix, int frames) = 0;
    // Called once on the output's start-up thread after the soundfont has
    // loaded, for heavy set-up that should not hold up the game's thread.
    virtual void prepare() {}
};

// The program's one sound output: SDL2's audio subsystem, float stereo at
// 44100 Hz, a callback that mixes every source and keeps the sum within
// [-1, 1]. Never throws: without a usable device it falls back to SDL's
// "dummy" driver, and when SDL cannot start at all the program stays silent.
//
// Starting the device and loading the General MIDI soundfont take the better
// part of 100 ms, so both happen on a background thread started here; the
// constructor returns at once. Music players attach the soundfont when it is
// ready (see FluidMusicPlayer). The game's start lets the device open at once
// (the title's greeting needs it) and holds the soundfont back until its first
// screen is painted, so that the load does not compete with it for the CPU.
//
// When no source has sounded for kQuietBeforeSleep, the output sleeps: the
// callback waits inside itself and renders nothing until a source wakes it,
// and then fills the very buffer it was called for, so a cue or a tune that
// wakes it is heard from its first sample and without delay. A stream that
// has played only silence for that long stops without a step in the signal
// (the limiter keeps no state), and starts again from the source's own first
// sample. The device stays open: waking is a signal to the waiting thread,
// nothing more. Drivers that call the callback from a thread of the sound
// server's client library (PipeWire, JACK) are never made to wait there:
// with them the output stays awake.
//
// The soundfont is loaded cut down to the presets that the game's own tunes
// ask for (the tunes of the folder given; see TrimmedSoundfont), which they
// hear exactly as from the whole font, and the whole font is loaded beside it
// the first time a tune asks for more (a player's own file).
//
// Sources share state with the audio thread only under mutex(). The output
// must outlive every source added to it.
class AudioOutput {
public:
    // The General MIDI fonts the output tries, in this order: Debian's
    // timgm6mb-soundfont, then the alternatives link that may point at another.
    static constexpr std::array<const char*, 2> kSoundfonts{
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
    };
    // The first of them that is installed, or empty.
    static std::string installedSoundfont();

    static constexpr int kSampleRate = 44100;
    // Notes sounding at once in a player's synth.
    static constexpr int kVoices = 96;
    static constexpr int kChannels = 2;
    static constexpr std::chrono::milliseconds kQuietBeforeSleep{500};

    enum class SynthStart {
        AtOnce,      // the soundfont loads right after the device opens
        WhenAllowed, // it waits for allowSynthStart(), or kSynthWaitLimit at most
    };
    static constexpr std::chrono::milliseconds kSynthWaitLimit{2000};

    // `tuneFolder` holds the game's own tunes; without it the whole font loads.
    explicit AudioOutput(SynthStart synthStart = SynthStart::AtOnce, std::string tuneFolder = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void addSource(AudioSource* source);
    void removeSource(AudioSource* source);
    std::mutex& mutex() { return mutex_; }
    // Called with mutex() held by a source that starts to sound: a sleeping
    // output renders again from its next buffer on.
    void wakeLocked();

    // Whether the callback is waiting, asleep, for a source to sound.
    bool asleep() const { return asleep_.load(); }
    // Frames the callback has rendered since the device opened.
    std::uint64_t renderedFrames() const { return renderedFrames_.load(); }

    // Settings every synth of the program is made with: sample timing, no
    // reverb or chorus, modest polyphony and a gain that leaves room for two
    // tunes and a cue at once. Null until startFinished() (or inside prepare()).
    fluid_settings_t* synthSettings() const { return settings_; }
    // New settings such as synthSettings(), and such as the synth that only
    // holds the soundfonts is made with: for synths made as the output makes
    // its own. The caller deletes them; null when FluidSynth cannot make any.
    static fluid_settings_t* newSynthSettings();
    static fluid_settings_t* newHolderSettings();
    // The loaded soundfont, or nullptr while it is loading or if it failed:
    // the trimmed one when trimming it worked.
    fluid_sfont_t* soundfont() const { return soundfont_.load(std::memory_order_acquire); }
    // The soundfont for a tune that asks for `presets` once soundfont() is
    // ready: soundfont() when it holds them, otherwise the whole font, which
    // is loaded here the first time (tens of milliseconds; never call it with
    // mutex() held). Both stay loaded until the output ends, so a synth may
    // change from one to the other while the other synths render theirs.
    fluid_sfont_t* soundfontFor(const PresetSet& presets);
    // Whether soundfont() is the font cut down to the game's tunes.
    bool soundfontTrimmed() const { return soundfont() && trimmedFont_ != nullptr; }

    // Waits until SDL itself has started on the start-up thread (its hints
    // and event queue, before the device): only then may another thread call
    // SDL, e.g. to read a WAVE file.
    void waitUntilSdlStarted();
    // Waits until the background start has finished (device and soundfont);
    // true when it finished within the time given.
    bool waitUntilStarted(std::chrono::milliseconds timeout);
    bool startFinished() const { return startFinished_.load(std::memory_order_acquire); }
    // With mutex() held: whether the start-up thread has begun (or finished)
    // preparing the sources, so that a source it has passed over must
    // prepare itself; the soundfont and synthSettings() are then ready.
    bool preparingSourcesLocked() const { return preparingSources_; }
    // Lets a held-back soundfont load now.
    void allowSynthStart();
    bool deviceOpen() const { return device_.load() != 0; }
    std::string driverName() const;

    // Limits one interleaved sample to (-1, 1): untouched below 0.8, then
    // bent smoothly so that no sum of sources can clip.
    static float limit(float sample);

private:
    void start();
    // False when the output is being destroyed before the synth's turn came.
    bool waitForSynthTurn();
    void mix(float* out, int frames);
    static void callback(void* self, unsigned char* stream, int bytes);

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool wakeRequested_ = false;   // guarded by mutex_
    bool closing_ = false;         // guarded by mutex_
    bool maySleep_ = false;        // guarded by mutex_
    std::int64_t quietFrames_ = 0; // audio thread only
    std::atomic<bool> asleep_{false};
    std::atomic<std::uint64_t> renderedFrames_{0};
    bool preparingSources_ = false; // guarded by mutex_
    std::mutex prepareMutex_;       // held while sources are prepared, so none is removed meanwhile
    std::vector<AudioSource*> sources_;
    fluid_settings_t* settings_ = nullptr;
    fluid_settings_t* holderSettings_ = nullptr;
    fluid_synth_t* fontHolder_ = nullptr; // owns the soundfonts; never rendered
    std::atomic<fluid_sfont_t*> soundfont_{nullptr};
    const std::string tuneFolder_;
    // Set before soundfont_ and not changed after.
    std::unique_ptr<TrimmedSoundfont> trimmedFont_; // null: soundfont_ is the whole font
    PresetSet trimmedPresets_;
    std::string soundfontPath_;
    std::mutex wholeFontMutex_; // loading the whole font beside the trimmed one
    fluid_sfont_t* wholeFont_ = nullptr;
    bool wholeFontTried_ = false;
    std::atomic<unsigned> device_{0};
    bool sdlEventsStarted_ = false;
    bool sdlStarted_ = false;
    std::string driver_;

    std::mutex synthGateMutex_;
    std::condition_variable synthGate_;
    bool synthAllowed_;
    bool stopping_ = false;

    std::mutex startMutex_;
    std::condition_variable startDone_;
    bool sdlStartedUp_ = false; // guarded by startMutex_
    bool started_ = false;
    std::atomic<bool> startFinished_{false};
    std::thread starter_;
};

} // namespace kordevan
