#include "media/audio_output.h"

#include "base/worker_thread.h"
#include "media/trimmed_soundfont.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace kordevan {
namespace {

bool openDevice(SDL_AudioSpec& wanted, SDL_AudioDeviceID& device)
{
    SDL_AudioSpec obtained;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    return device != 0;
}

// The samples of an instrument are read from the font when a tune first
// chooses it, on the audio thread: have the file in the system's cache by then
// (the cache is the system's memory, not the game's).
void readAhead(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

// SDL runs the callback on a thread of its own, where the output may wait
// while it sleeps, except with these drivers: they call it from the sound
// server's client thread, which must not be held up.
bool callbackMayWait(const std::string& driver) { return driver != "pipewire" && driver != "jack"; }

constexpr std::int64_t kQuietFramesBeforeSleep =
    std::int64_t(AudioOutput::kSampleRate) * AudioOutput::kQuietBeforeSleep.count() / 1000;

} // namespace

std::string AudioOutput::installedSoundfont()
{
    for (const char* path : kSoundfonts) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            return path;
    }
    return {};
}

fluid_settings_t* AudioOutput::newSynthSettings()
{
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings)
        return nullptr;
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", kVoices);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    // Our tunes peak near 0.3 at this gain: music sits some 7 dB under the
    // cues, and two tunes and a cue together stay clear of the limiter.
    fluid_settings_setnum(settings, "synth.gain", 0.3);
    return settings;
}

fluid_settings_t* AudioOutput::newHolderSettings()
{
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings)
        return nullptr;
    // The synth that holds the font never sounds: one voice is enough.
    fluid_settings_setint(settings, "synth.polyphony", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    // Its loader keeps in memory only the samples of the instruments that
    // some synth has chosen (about a megabyte of the font's six at the
    // battle), each read when it is first chosen. The game's tunes sound
    // the same as when the whole font is read; FluidSynth 2.3 renders the
    // drum kit's bass drum (key 36) slightly otherwise this way.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    return settings;
}

AudioOutput::AudioOutput(SynthStart synthStart, std::string tuneFolder)
    : tuneFolder_(std::move(tuneFolder)),
      synthAllowed_(synthStart == SynthStart::AtOnce)
{
    // A synth without its soundfont yet warns about every channel; errors
    // still reach stderr.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    starter_ = startWorkerThread([this] { start(); });
}

AudioOutput::~AudioOutput()
{
    {
        std::lock_guard lock(synthGateMutex_);
        stopping_ = true;
    }
    synthGate_.notify_all();
    if (starter_.joinable())
        starter_.join();
    {
        // A sleeping callback holds SDL's device lock, which closing takes.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wakeUp_.notify_all();
    if (const SDL_AudioDeviceID device = device_.exchange(0))
        SDL_CloseAudioDevice(device);
    if (sdlStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL_Quit() also empties the list of hints: the sources, and their
    // threads, are gone by now.
    if (sdlStarted_ || sdlEventsStarted_)
        SDL_Quit();
    if (fontHolder_)
        delete_fluid_synth(fontHolder_);
    trimmedFont_.reset(); // after the font read through it
    if (holderSettings_)
        delete_fluid_settings(holderSettings_);
    if (settings_)
        delete_fluid_settings(settings_);
}

void AudioOutput::start()
{
    // SDL's list of hints has no lock, and every thread that reads a WAVE
    // file walks it. It changes only here, before waitUntilSdlStarted() lets
    // anyone else call SDL: our hint (without it SDL takes over SIGINT and
    // SIGTERM), then the hints SDL's event queue watches, which SDL adds as it
    // starts the queue (the audio subsystem needs it). Starting the queue also
    // opens SDL's session bus connection, which can take milliseconds: the
    // game's thread goes on meanwhile.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdlEventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    {
        std::lock_guard lock(startMutex_);
        sdlStartedUp_ = true;
    }
    startDone_.notify_all();

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        sdlStarted_ = true;
        SDL_AudioSpec wanted;
        std::memset(&wanted, 0, sizeof wanted);
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = kChannels;
        wanted.samples = 1024;
        wanted.callback = &AudioOutput::callback;
        wanted.userdata = this;
        SDL_AudioDeviceID device = 0;
        // No sound card: keep the program's timing with the silent driver.
        if (!openDevice(wanted, device)) {
            SDL_AudioQuit();
            if (SDL_AudioInit("dummy") == 0)
                openDevice(wanted, device);
        }
        if (device) {
            if (const char* name = SDL_GetCurrentAudioDriver())
                driver_ = name;
            {
                std::lock_guard lock(mutex_);
                maySleep_ = callbackMayWait(driver_);
            }
            device_.store(device);
            SDL_PauseAudioDevice(device, 0);
        }
    }

    if (waitForSynthTurn())
        settings_ = newSynthSettings();
    if (settings_)
        holderSettings_ = newHolderSettings();
    if (holderSettings_) {
        fontHolder_ = new_fluid_synth(holderSettings_);
        if (fontHolder_)
            addSoundfontLoader(fontHolder_, holderSettings_);
        // Only the game's tunes are known here; with none, the whole font.
        const PresetSet keep = tuneFolder_.empty() ? PresetSet() : presetsOfTunesIn(tuneFolder_);
        for (const char* path : kSoundfonts) {
            std::error_code ec;
            if (!fontHolder_ || !std::filesystem::exists(path, ec))
                continue;
            int id = FLUID_FAILED;
            if (keep.count() > 0) {
                auto trimmed = std::make_unique<TrimmedSoundfont>(path, keep);
                if (trimmed->valid())
                    id = fluid_synth_sfload(fontHolder_, trimmed->name().c_str(), 0);
                if (id != FLUID_FAILED) {
                    trimmedFont_ = std::move(trimmed);
                    trimmedPresets_ = keep;
                }
            }
            // A font that cannot be trimmed loads whole, as it is.
            if (id == FLUID_FAILED)
                id = fluid_synth_sfload(fontHolder_, path, 0);
            if (id != FLUID_FAILED) {
                readAhead(path);
                soundfontPath_ = path;
                soundfont_.store(fluid_synth_get_sfont_by_id(fontHolder_, id), std::memory_order_release);
                break;
            }
        }
    }

    {
        std::lock_guard preparing(prepareMutex_);
        std::vector<AudioSource*> sources;
        {
            std::lock_guard lock(mutex_);
            sources = sources_;
            preparingSources_ = true;
        }
        for (AudioSource* source : sources)
            source->prepare();
    }

    // SDL keeps per-thread data (its error text) for threads it did not make.
    SDL_TLSCleanup();

    std::lock_guard lock(startMutex_);
    started_ = true;
    startFinished_.store(true, std::memory_order_release);
    startDone_.notify_all();
}

fluid_sfont_t* AudioOutput::soundfontFor(const PresetSet& presets)
{
    fluid_sfont_t* font = soundfont();
    if (!font || !trimmedFont_ || trimmedPresets_.includes(presets))
        return font;
    // The holder only keeps the fonts: loading one beside the other touches
    // nothing that the synths rendering the trimmed font use.
    std::lock_guard lock(wholeFontMutex_);
    if (!wholeFontTried_) {
        wholeFontTried_ = true;
        const int id = fluid_synth_sfload(fontHolder_, soundfontPath_.c_str(), 0);
        if (id != FLUID_FAILED)
            wholeFont_ = fluid_synth_get_sfont_by_id(fontHolder_, id);
    }
    // Should the file have gone since, the tune takes what the trimmed font has.
    return wholeFont_ ? wholeFont_ : font;
}

void AudioOutput::allowSynthStart()
{
    {
        std::lock_guard lock(synthGateMutex_);
        synthAllowed_ = true;
    }
    synthGate_.notify_all();
}

bool AudioOutput::waitForSynthTurn()
{
    std::unique_lock lock(synthGateMutex_);
    synthGate_.wait_for(lock, kSynthWaitLimit, [this] { return synthAllowed_ || stopping_; });
    return !stopping_;
}

void AudioOutput::waitUntilSdlStarted()
{
    std::unique_lock lock(startMutex_);
    startDone_.wait(lock, [this] { return sdlStartedUp_; });
}

bool AudioOutput::waitUntilStarted(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(startMutex_);
    return startDone_.wait_for(lock, timeout, [this] { return started_; });
}

std::string AudioOutput::driverName() const { return deviceOpen() ? driver_ : std::string(); }

void AudioOutput::addSource(AudioSource* source)
{
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
}

void AudioOutput::removeSource(AudioSource* source)
{
    std::lock_guard preparing(prepareMutex_);
    std::lock_guard lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

float AudioOutput::limit(float sample)
{
    constexpr float knee = 0.8f;
    const float magnitude = std::fabs(sample);
    if (!(magnitude > knee)) // also maps NaN to silence below
        return std::isnan(sample) ? 0.0f : sample;
    const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    return std::copysign(std::min(bent, 0.999f), sample);
}

void AudioOutput::wakeLocked()
{
    wakeRequested_ = true;
    wakeUp_.notify_all();
}

void AudioOutput::mix(float* out, int frames)
{
    bool sounding = false;
    {
        std::unique_lock lock(mutex_);
        if (maySleep_ && quietFrames_ >= kQuietFramesBeforeSleep) {
            // Everything written since the last sound is silence: the stream
            // may run dry here without a click. Wait for a source to sound.
            asleep_.store(true);
            wakeUp_.wait(lock, [this] { return wakeRequested_ || closing_; });
            asleep_.store(false);
        }
        wakeRequested_ = false;
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
        for (AudioSource* source : sources_)
            if (source->mixInto(out, frames))
                sounding = true;
    }
    quietFrames_ = sounding ? 0 : quietFrames_ + frames;
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = limit(out[i]);
    renderedFrames_.fetch_add(std::uint64_t(frames));
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes)
{
    static_cast<AudioOutput*>(self)->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * kChannels));
}

} // namespace kordevan
