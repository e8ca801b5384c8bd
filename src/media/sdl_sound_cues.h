#pragma once

#include "media/audio_output.h"
#include "toolkit/ports.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kordevan {

// Interleaved float stereo at AudioOutput::kSampleRate.
using CueSamples = std::vector<float>;

// Reads a WAVE file and converts it to CueSamples; nullopt when the file is
// missing, unreadable, not a WAVE file SDL understands, or absurdly large.
std::optional<CueSamples> loadCueSamples(const std::string& path);

// Our default sound for a cue that cannot be played: a soft 0.2 s chime.
const CueSamples& defaultCueSamples();

// Sound cues through the program's AudioOutput. One cue sounds at a time; a
// newer request cuts the older one off. A cue that cannot be read plays the
// default sound; nothing is reported.
class SdlSoundCues : public SoundCues, private AudioSource {
public:
    explicit SdlSoundCues(AudioOutput& output);
    ~SdlSoundCues() override;

    void play(const std::string& storedName, CueMode mode) override;

    // Whether the last request fell back to the default sound.
    bool lastCueWasDefault() const { return lastWasDefault_; }

private:
    void mixInto(float* mix, int frames) override;

    AudioOutput& output_;
    std::shared_ptr<const CueSamples> current_; // guarded by output_.mutex()
    std::size_t position_ = 0;                  // guarded by output_.mutex()
    std::uint64_t generation_ = 0;              // guarded by output_.mutex()
    std::condition_variable ended_;
    bool lastWasDefault_ = false;
};

} // namespace kordevan
