#pragma once

#include "media/audio_output.h"
#include "base/ports.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kordevan {

// Interleaved float stereo at AudioOutput::kSampleRate.
using CueSamples = std::vector<float>;

// Reads a WAVE file and converts it to CueSamples; nullopt when the file is
// missing, unreadable, not a WAVE file SDL understands, or absurdly large.
// Every cue player of the game, real or recording, reads cues through here.
std::optional<CueSamples> loadCueSamples(const std::string& path);

// The same for a WAVE file held in memory. A chunk that claims to be longer
// than the whole file is refused before SDL sees it: SDL would first
// allocate the length it claims (gigabytes, for a file of a few bytes).
std::optional<CueSamples> decodeCueSamples(std::span<const unsigned char> bytes);

// Our default sound for a cue that cannot be played: a soft 0.2 s chime.
const CueSamples& defaultCueSamples();

// Sound cues through the program's AudioOutput. One cue sounds at a time; a
// newer request cuts the older one off. A cue that cannot be read plays the
// default sound; nothing is reported.
class SdlSoundCues : public SoundCues, private AudioSource {
public:
    explicit SdlSoundCues(AudioOutput& output);
    ~SdlSoundCues() override;

    // An asynchronous cue is read and converted on a thread of its own, so
    // the caller returns at once; a synchronous one on the caller's thread,
    // which waits for the cue anyway.
    void play(const std::string& storedName, CueMode mode) override;

    // Whether the last request fell back to the default sound (once it has
    // been read).
    bool lastCueWasDefault();

private:
    bool mixInto(float* mix, int frames) override;
    // Reads the file and starts the cue, unless a newer request came meanwhile.
    void load(const std::string& path, std::uint64_t generation);
    void readRequests();

    AudioOutput& output_;
    std::shared_ptr<const CueSamples> current_; // guarded by output_.mutex()
    std::size_t position_ = 0;                  // guarded by output_.mutex()
    std::uint64_t generation_ = 0;              // guarded by output_.mutex()
    std::condition_variable ended_;
    bool lastWasDefault_ = false; // guarded by requestMutex_

    // The latest asynchronous request not yet read; older ones are dropped.
    std::mutex requestMutex_;
    std::condition_variable requestChanged_;
    std::optional<std::pair<std::string, std::uint64_t>> request_;
    bool reading_ = false;
    bool stopping_ = false;
    std::thread reader_;
};

} // namespace kordevan
