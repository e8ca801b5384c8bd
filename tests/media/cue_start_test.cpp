// A cue asked for the moment the output exists, as the title screen asks for
// its greeting: the cue is read (on the cue reader's thread or the caller's)
// while the output's start-up thread starts SDL. Built with the tsan preset,
// any access of the two to shared state (SDL's own included) that is not
// ordered shows as a race and fails the test.

#include "media/audio_output.h"
#include "media/sdl_sound_cues.h"

#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kordevan;
using namespace std::chrono_literals;

namespace {

struct CueStartCase {
    CueMode mode;
    const char* driver;

    std::string name() const { return std::string(mode == CueMode::Async ? "Async" : "Sync") + "_" + driver; }
    friend void PrintTo(const CueStartCase& c, std::ostream* os) { *os << c.name(); }
};

std::string caseName(const ::testing::TestParamInfo<CueStartCase>& info) { return info.param.name(); }

class CueAtStartTest : public ::testing::TestWithParam<CueStartCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kordevan-cue-start-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        cue_ = (dir_ / "cue.wav").string();
        kordevan::testing::writeFile(cue_, kordevan::testing::sineWave(0.1, 0.5));
        mix_ = (dir_ / "mix.raw").string();
        ::setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        ::setenv("SDL_DISKAUDIOFILE", mix_.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    float mixPeak() const
    {
        std::ifstream in(mix_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    fs::path dir_;
    std::string cue_;
    std::string mix_;
};

TEST_P(CueAtStartTest, IsReadAndPlayedWhileTheOutputStarts)
{
    const CueMode mode = GetParam().mode;
    const bool disk = std::strcmp(GetParam().driver, "disk") == 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            // As the game makes it: the soundfont waits, and here never comes.
            AudioOutput output(AudioOutput::SynthStart::WhenAllowed);
            SdlSoundCues cues(output);
            cues.play(cue_, mode);
            EXPECT_FALSE(cues.lastCueWasDefault());
            // Asleep after the cue and the quiet stretch: the cue was mixed.
            const auto deadline = std::chrono::steady_clock::now() + 20s;
            while (!(output.deviceOpen() && output.asleep()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            ASSERT_TRUE(output.asleep());
            EXPECT_EQ(output.driverName(), GetParam().driver);
        }
        if (disk) {
            EXPECT_GT(mixPeak(), 0.4f) << "the cue is missing from the recorded output";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndDrivers, CueAtStartTest,
                         ::testing::Values(CueStartCase{CueMode::Async, "dummy"}, CueStartCase{CueMode::Sync, "dummy"},
                                           CueStartCase{CueMode::Async, "disk"}, CueStartCase{CueMode::Sync, "disk"}),
                         caseName);

} // namespace
