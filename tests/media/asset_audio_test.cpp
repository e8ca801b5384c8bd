// The game's own cues and tunes through the real sound path: SDL's "disk"
// driver writes the mixed output (raw float stereo) to a file that the test
// reads back. The run folder comes from KORDEVAN_RUN_DIR.
//
// The output bends every sum above 0.8 (AudioOutput::limit), so a cue or a
// tune that reaches 0.8 on its own is already being squashed: one file alone
// must stay below that knee, and only the busiest moment of the game (a tune
// on each player and a cue on top) may lean on the limiter, and even then
// rarely.

#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kordevan;
using namespace std::chrono_literals;

namespace {

constexpr float kKnee = 0.8f;        // where AudioOutput::limit starts to bend
constexpr double kTuneSeconds = 8.0; // how much of each tune is rendered

const char* const kCues[] = {"rh25", "rh15", "klik", "jazda", "piechota", "walka", "smierc"};
// The battle player's tunes; the about player only ever plays x_files4.
const char* const kBattleTunes[] = {"dumka", "Titanic", "velmar", "Dilast1b", "polonez"};
const char* const kAboutTune = "x_files4";

struct Level {
    float peak = 0;
    float rms = 0;   // over the samples that sound at all
    double bent = 0; // share of samples above the limiter's knee
};

Level measure(const std::vector<float>& samples)
{
    Level level;
    double sum = 0;
    std::size_t sounding = 0, over = 0;
    for (float s : samples) {
        const float a = std::fabs(s);
        level.peak = std::max(level.peak, a);
        if (a > 1e-4f) {
            sum += double(s) * s;
            ++sounding;
        }
        over += a > kKnee;
    }
    level.rms = sounding ? float(std::sqrt(sum / double(sounding))) : 0.0f;
    level.bent = samples.empty() ? 0.0 : double(over) / double(samples.size());
    return level;
}

void report(const std::string& what, const Level& level)
{
    std::printf("%-28s peak %.3f  rms %.3f  above knee %.4f%%\n", what.c_str(), level.peak, level.rms,
                100.0 * level.bent);
}

// Files of one kind are mixed to about the same loudness: none more than
// 3 dB from the middle of its set, so no cue is lost in the music and no
// tune is much louder than the one before it.
void expectEvenLoudness(const std::vector<Level>& levels, const char* const* names)
{
    if (levels.empty())
        return;
    std::vector<float> rms;
    for (const Level& level : levels)
        rms.push_back(level.rms);
    std::nth_element(rms.begin(), rms.begin() + rms.size() / 2, rms.end());
    const float middle = rms[rms.size() / 2];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double db = 20.0 * std::log10(std::max(levels[i].rms, 1e-6f) / middle);
        EXPECT_LT(std::fabs(db), 3.0) << names[i] << " is " << db << " dB from the others";
    }
}

class AssetAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* run = std::getenv("KORDEVAN_RUN_DIR");
        if (!run || !*run)
            GTEST_SKIP() << "KORDEVAN_RUN_DIR is not set: no run folder to play";
        run_ = run;
        dir_ = fs::temp_directory_path() / ("kordevan-asset-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        mixFile_ = dir_ / "mix.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", mixFile_.c_str(), 1);
        // The players keep time by the samples they render, so the disk
        // driver may write as fast as it can.
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        // Cues are found through the working folder, as in the game.
        previousDir_ = fs::current_path();
        fs::current_path(run_);
    }
    void TearDown() override
    {
        if (!previousDir_.empty())
            fs::current_path(previousDir_);
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // Runs `body` on a fresh output and returns every sample it wrote.
    std::vector<float> render(const std::function<void(AudioOutput&)>& body)
    {
        {
            AudioOutput output;
            EXPECT_TRUE(output.waitUntilStarted(10s));
            EXPECT_EQ(output.driverName(), "disk");
            EXPECT_NE(output.soundfont(), nullptr);
            body(output);
        }
        std::ifstream in(mixFile_, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // Waits until `seconds` more of output have been written.
    void waitForOutput(double seconds) const
    {
        const auto wanted = std::uintmax_t(seconds * AudioOutput::kSampleRate) * AudioOutput::kChannels * sizeof(float);
        const std::uintmax_t start = writtenBytes();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * 3 + 10);
        while (writtenBytes() < start + wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_GE(writtenBytes(), start + wanted) << "the output stalled";
    }
    std::uintmax_t writtenBytes() const
    {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(mixFile_, ec);
        return ec ? 0 : size;
    }

    static void startTune(FluidMusicPlayer& player, const fs::path& file)
    {
        player.setFileName(file.string());
        player.open();
        player.play();
    }
    fs::path tune(const char* name) const { return run_ / "system" / (std::string(name) + ".mid"); }
    static std::string cue(const char* name) { return std::string("system\\wav\\") + name + ".wav"; }

    fs::path run_;
    fs::path dir_;
    fs::path mixFile_;
    fs::path previousDir_;
};

TEST_F(AssetAudioTest, EveryCueSoundsWithoutTouchingTheLimiter)
{
    std::vector<Level> levels;
    for (const char* name : kCues) {
        SCOPED_TRACE(name);
        bool fellBack = true;
        const Level level = measure(render([&](AudioOutput& output) {
            SdlSoundCues cues(output);
            cues.play(cue(name), CueMode::Sync);
            fellBack = cues.lastCueWasDefault();
        }));
        report(std::string(name) + ".wav", level);
        EXPECT_FALSE(fellBack) << "the cue's file was not found or not read";
        EXPECT_LT(level.peak, kKnee);
        levels.push_back(level);
    }
    expectEvenLoudness(levels, std::begin(kCues));
}

TEST_F(AssetAudioTest, EveryTuneSoundsWithoutTouchingTheLimiter)
{
    std::vector<const char*> tunes(std::begin(kBattleTunes), std::end(kBattleTunes));
    tunes.push_back(kAboutTune);
    std::vector<Level> levels;
    for (const char* name : tunes) {
        SCOPED_TRACE(name);
        const Level level = measure(render([&](AudioOutput& output) {
            FluidMusicPlayer player(output);
            startTune(player, tune(name));
            waitForOutput(kTuneSeconds);
            EXPECT_TRUE(player.isPlaying());
        }));
        report(std::string(name) + ".mid", level);
        EXPECT_GT(level.rms, 0.003f) << "the opening is all but silent";
        EXPECT_LT(level.peak, kKnee);
        levels.push_back(level);
    }
    expectEvenLoudness(levels, tunes.data());
}

TEST_F(AssetAudioTest, TwoTunesAndACueStayBelowFullScale)
{
    // The about screen's tune over whatever the battle player plays, and
    // every cue in turn on top of both.
    for (const char* battleTune : kBattleTunes) {
        SCOPED_TRACE(battleTune);
        const Level level = measure(render([&](AudioOutput& output) {
            FluidMusicPlayer battle(output), about(output);
            SdlSoundCues cues(output);
            startTune(battle, tune(battleTune));
            startTune(about, tune(kAboutTune));
            waitForOutput(1.0);
            for (const char* name : kCues)
                cues.play(cue(name), CueMode::Sync);
        }));
        report(std::string(battleTune) + " + x_files4 + cues", level);
        EXPECT_LT(level.peak, 1.0f);
        EXPECT_LT(level.bent, 0.001) << "the limiter is doing the mixing";
    }
}

} // namespace
