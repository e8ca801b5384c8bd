#include "media/sdl_sound_cues.h"

#include "media/asset_path.h"
#include "base/little_endian.h"
#include "base/worker_thread.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kordevan {
namespace {

// Our cues last a few seconds; a minute of 7.1 float audio is about 21 MB.
// Anything larger is not a cue.
constexpr std::uintmax_t kMaxCueFileBytes = 16u << 20;
constexpr std::size_t kMaxCueSamples = std::size_t(AudioOutput::kSampleRate) * AudioOutput::kChannels * 60;

CueSamples makeChime()
{
    constexpr int rate = AudioOutput::kSampleRate;
    constexpr int toneFrames = rate / 10; // two tones of 0.1 s
    constexpr double pi = 3.14159265358979323846;
    const double pitches[2] = {880.0, 659.25}; // A5 then E5: a falling, gentle step
    CueSamples samples;
    samples.reserve(std::size_t(toneFrames) * 2 * AudioOutput::kChannels);
    for (double pitch : pitches) {
        for (int i = 0; i < toneFrames; ++i) {
            const double t = double(i) / rate;
            const double fadeIn = std::min(1.0, i / (0.005 * rate));
            const double fadeOut = std::min(1.0, (toneFrames - i) / (0.03 * rate));
            const double value = 0.25 * fadeIn * fadeOut * std::exp(-8.0 * t) * std::sin(2 * pi * pitch * t);
            samples.push_back(float(value));
            samples.push_back(float(value));
        }
    }
    return samples;
}

// Whether every chunk of a RIFF (or RF64) WAVE file claims no more bytes than
// the whole file holds. SDL allocates a chunk's claimed length before it
// reads it, so a few bytes claiming 4 GiB would cost 4 GiB. A chunk that is
// merely cut short by the end of the file stays SDL's to judge; so does the
// container's own length, which SDL never allocates.
bool chunksFitTheFile(std::span<const unsigned char> bytes)
{
    const std::uint64_t size = bytes.size();
    if (size < 12 || (std::memcmp(bytes.data(), "RIFF", 4) != 0 && std::memcmp(bytes.data(), "RF64", 4) != 0)
        || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    const bool rf64 = std::memcmp(bytes.data(), "RF64", 4) == 0;
    std::uint64_t dataSize64 = 0; // an RF64 file keeps the data length in its "ds64" chunk
    for (std::uint64_t at = 12; size - at >= 8;) {
        const unsigned char* chunk = bytes.data() + at;
        std::uint64_t length = readLe32(chunk + 4);
        if (rf64 && std::memcmp(chunk, "ds64", 4) == 0 && length >= 16 && size - at - 8 >= 16)
            dataSize64 = readLe64(chunk + 16);
        if (rf64 && std::memcmp(chunk, "data", 4) == 0 && length == 0xffffffffu)
            length = dataSize64;
        if (length > size)
            return false;
        at += 8 + length + (length & 1);
        if (at > size)
            break;
    }
    return true;
}

} // namespace

const CueSamples& defaultCueSamples()
{
    static const CueSamples chime = makeChime();
    return chime;
}

std::optional<CueSamples> loadCueSamples(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxCueFileBytes)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return std::nullopt;
    return decodeCueSamples(bytes);
}

std::optional<CueSamples> decodeCueSamples(std::span<const unsigned char> bytes)
{
    if (bytes.empty() || bytes.size() > kMaxCueFileBytes || !chunksFitTheFile(bytes))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream)
        return std::nullopt;

    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length))
        return std::nullopt;
    std::optional<CueSamples> result;
    SDL_AudioCVT cvt;
    if (length > 0 && spec.channels > 0 && spec.freq > 0
        && SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, AudioOutput::kChannels,
                             AudioOutput::kSampleRate)
               >= 0) {
        // Keep whole frames only: a truncated file may end inside one.
        const Uint32 frameBytes = Uint32(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        const Uint32 usable = frameBytes ? length - length % frameBytes : 0;
        const std::size_t capacity = std::size_t(usable) * std::size_t(std::max(cvt.len_mult, 1));
        if (usable > 0 && capacity / sizeof(float) <= kMaxCueSamples * 4) {
            std::vector<Uint8> buffer(capacity);
            std::memcpy(buffer.data(), data, usable);
            cvt.buf = buffer.data();
            cvt.len = int(usable);
            if (SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0) {
                const std::size_t count = std::min(std::size_t(cvt.len_cvt) / sizeof(float), kMaxCueSamples);
                CueSamples samples(count - count % AudioOutput::kChannels);
                std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
                for (float& s : samples)
                    if (!std::isfinite(s))
                        s = 0.0f;
                if (!samples.empty())
                    result = std::move(samples);
            }
        }
    }
    SDL_FreeWAV(data);
    return result;
}

SdlSoundCues::SdlSoundCues(AudioOutput& output) : output_(output)
{
    output_.addSource(this);
    reader_ = startWorkerThread([this] { readRequests(); });
}

SdlSoundCues::~SdlSoundCues()
{
    {
        std::lock_guard lock(requestMutex_);
        stopping_ = true;
    }
    requestChanged_.notify_all();
    reader_.join();
    output_.removeSource(this);
}

void SdlSoundCues::play(const std::string& storedName, CueMode mode)
{
    const std::string path = resolveAssetPath(storedName);
    std::uint64_t mine = 0;
    {
        // A new request cuts off whatever sounds now.
        std::lock_guard lock(output_.mutex());
        current_.reset();
        mine = ++generation_;
    }
    if (mode == CueMode::Async) {
        {
            std::lock_guard lock(requestMutex_);
            request_.emplace(path, mine);
        }
        requestChanged_.notify_all();
        return;
    }

    load(path, mine);
    std::unique_lock lock(output_.mutex());
    if (generation_ != mine || !current_)
        return;
    // Wait for the audio thread to finish the cue (or for a newer cue to cut
    // it off). A device that stalls or never started must not hang the
    // game: the wait ends a little after the cue's own length in any case.
    const bool silent = output_.startFinished() && !output_.deviceOpen();
    const auto duration = std::chrono::microseconds(std::int64_t(current_->size() / AudioOutput::kChannels) * 1000000
                                                    / AudioOutput::kSampleRate);
    const auto deadline = std::chrono::steady_clock::now() + duration
                          + (silent ? std::chrono::milliseconds(0) : std::chrono::milliseconds(1500));
    ended_.wait_until(lock, deadline, [&] { return generation_ != mine || !current_; });
}

void SdlSoundCues::load(const std::string& path, std::uint64_t generation)
{
    output_.waitUntilSdlStarted();
    std::optional<CueSamples> loaded = loadCueSamples(path);
    {
        std::lock_guard lock(requestMutex_);
        lastWasDefault_ = !loaded;
    }
    std::shared_ptr<const CueSamples> cue;
    if (loaded)
        cue = std::make_shared<const CueSamples>(std::move(*loaded));
    else
        cue = std::shared_ptr<const CueSamples>(&defaultCueSamples(), [](const CueSamples*) {});
    std::lock_guard lock(output_.mutex());
    if (generation_ != generation)
        return;
    current_ = std::move(cue);
    position_ = 0;
    output_.wakeLocked();
}

void SdlSoundCues::readRequests()
{
    std::unique_lock lock(requestMutex_);
    for (;;) {
        requestChanged_.wait(lock, [this] { return stopping_ || request_; });
        if (stopping_) {
            // SDL keeps per-thread data (its error text) for threads it did not make.
            SDL_TLSCleanup();
            return;
        }
        auto [path, generation] = std::move(*request_);
        request_.reset();
        reading_ = true;
        lock.unlock();
        load(path, generation);
        lock.lock();
        reading_ = false;
        requestChanged_.notify_all();
    }
}

bool SdlSoundCues::lastCueWasDefault()
{
    std::unique_lock lock(requestMutex_);
    requestChanged_.wait(lock, [this] { return stopping_ || (!request_ && !reading_); });
    return lastWasDefault_;
}

bool SdlSoundCues::mixInto(float* mix, int frames)
{
    if (!current_)
        return false;
    const std::size_t wanted = std::size_t(frames) * AudioOutput::kChannels;
    const std::size_t count = std::min(wanted, current_->size() - position_);
    const float* from = current_->data() + position_;
    for (std::size_t i = 0; i < count; ++i)
        mix[i] += from[i];
    position_ += count;
    if (position_ >= current_->size()) {
        current_.reset();
        ended_.notify_all();
    }
    return true;
}

} // namespace kordevan
