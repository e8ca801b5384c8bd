// The real back-end end to end: SDL's "disk" driver writes the mixed output
// (raw float stereo, in real time) to a file that the tests then read.

#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"

#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kordevan;
using namespace std::chrono_literals;

namespace {

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kordevan-disk-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        output_file_ = dir_ / "mix.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_file_.c_str(), 1);
        kordevan::testing::writeFile(dir_ / "short.mid", kordevan::testing::chordTune(2, 4));   // 1 s
        kordevan::testing::writeFile(dir_ / "long.mid", kordevan::testing::chordTune(16, 8));   // 8 s, dense
        kordevan::testing::writeFile(dir_ / "cue.wav", kordevan::testing::sineWave(0.5, 0.9));
        output_ = std::make_unique<AudioOutput>();
        ASSERT_TRUE(output_->waitUntilStarted(10s));
        ASSERT_EQ(output_->driverName(), "disk");
        ASSERT_NE(output_->soundfont(), nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Closes the output and returns every sample it wrote.
    std::vector<float> finish()
    {
        output_.reset();
        std::ifstream in(output_file_, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    static float peak(const std::vector<float>& samples)
    {
        float p = 0;
        for (float s : samples)
            p = std::max(p, std::fabs(s));
        return p;
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
    fs::path output_file_;
    std::unique_ptr<AudioOutput> output_;
};

TEST_F(DiskAudioTest, CueAndTuneReachTheOutput)
{
    {
        SdlSoundCues cues(*output_);
        cues.play(path("cue.wav"), CueMode::Sync);
        EXPECT_FALSE(cues.lastCueWasDefault());
    }
    const std::vector<float> cueOnly = finish();
    EXPECT_GT(peak(cueOnly), 0.5f);

    output_ = std::make_unique<AudioOutput>();
    ASSERT_TRUE(output_->waitUntilStarted(10s));
    {
        FluidMusicPlayer player(*output_);
        player.setFileName(path("short.mid"));
        player.open();
        player.play();
        std::this_thread::sleep_for(600ms);
    }
    const std::vector<float> tune = finish();
    EXPECT_GT(peak(tune), 0.02f);
    EXPECT_TRUE(std::all_of(tune.begin(), tune.end(), [](float s) { return std::isfinite(s); }));
}

TEST_F(DiskAudioTest, TwoTunesAndACueNeverClip)
{
    {
        FluidMusicPlayer battle(*output_), about(*output_);
        SdlSoundCues cues(*output_);
        for (FluidMusicPlayer* player : {&battle, &about}) {
            player->setFileName(path("long.mid"));
            player->open();
            player->play();
        }
        std::this_thread::sleep_for(300ms);
        cues.play(path("cue.wav"), CueMode::Sync);
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<float> mix = finish();
    EXPECT_GT(peak(mix), 0.3f);
    EXPECT_LE(peak(mix), 1.0f);
}

TEST_F(DiskAudioTest, StopThenPlayContinuesWhereItHalted)
{
    FluidMusicPlayer player(*output_);
    player.setFileName(path("long.mid"));
    player.open();
    player.play();
    std::this_thread::sleep_for(1s);
    player.stop();
    const std::int64_t halted = player.currentTick();
    EXPECT_GT(halted, 96);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(player.currentTick(), halted);
    player.play();
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(player.currentTick(), halted);
    EXPECT_LT(player.currentTick(), halted + 2 * 96);
}

TEST_F(DiskAudioTest, FinishedTuneStartsAgainFromTheBeginning)
{
    FluidMusicPlayer player(*output_);
    player.setFileName(path("short.mid"));
    player.open();
    player.play();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (player.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(player.isPlaying());
    EXPECT_GE(player.currentTick(), player.totalTicks());

    player.play();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.currentTick(), player.totalTicks() / 2);
}

} // namespace

TEST(AudioOutputStart, AHeldBackSoundfontLoadsOnlyWhenAllowed)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output(AudioOutput::SynthStart::WhenAllowed);
    // The device opens at once: cues can sound before the soundfont is there.
    for (int i = 0; i < 1000 && !output.deviceOpen(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(output.deviceOpen());
    EXPECT_EQ(output.soundfont(), nullptr);
    EXPECT_FALSE(output.startFinished());
    output.allowSynthStart();
    ASSERT_TRUE(output.waitUntilStarted(10s));
    EXPECT_NE(output.soundfont(), nullptr);
}
