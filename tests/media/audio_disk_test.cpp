// The real back-end end to end: SDL's "disk" driver writes the mixed output
// (raw float stereo, in real time) to a file that the tests then read.

#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"

#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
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
        kordevan::testing::writeFile(dir_ / "short.mid", kordevan::testing::chordTune(2, 4)); // 1 s
        kordevan::testing::writeFile(dir_ / "long.mid", kordevan::testing::chordTune(16, 8)); // 8 s, dense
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

    // Waits for the output to fall asleep; returns the frames it had
    // rendered by then.
    std::size_t waitUntilAsleep()
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!output_->asleep() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(output_->asleep());
        return std::size_t(output_->renderedFrames());
    }

    // The recording holds the callback's buffers of 1024 frames one after
    // the other, after a few buffers of silence that SDL may write by itself
    // before the device starts; positions in it are therefore compared with
    // each other, not with the output's count of frames.
    static constexpr std::size_t kBuffer = 1024;
    static std::size_t wholeBuffers(std::size_t frames) { return (frames + kBuffer - 1) / kBuffer * kBuffer; }
    static constexpr std::size_t kQuietFrames =
        AudioOutput::kSampleRate * AudioOutput::kQuietBeforeSleep.count() / 1000;
    // The first frame at or after `from` that is not silent.
    static std::size_t soundFrom(const std::vector<float>& mix, std::size_t from)
    {
        const auto it = std::find_if(mix.begin() + std::ptrdiff_t(std::min(from * 2, mix.size())), mix.end(),
                                     [](float s) { return s != 0.0f; });
        return std::size_t(it - mix.begin()) / 2;
    }
    // `frames` frames of `mix` from its first sound on; empty when it is shorter.
    static std::vector<float> fromFirstSound(const std::vector<float>& mix, std::size_t frames)
    {
        const std::size_t first = soundFrom(mix, 0);
        if ((first + frames) * 2 > mix.size())
            return {};
        return {mix.begin() + std::ptrdiff_t(first * 2), mix.begin() + std::ptrdiff_t((first + frames) * 2)};
    }
    // Waits, ten seconds at most, until `player` is three beats into its tune.
    static void waitForThreeBeats(const FluidMusicPlayer& player)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (player.currentTick() < 96 * 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_GE(player.currentTick(), 96 * 3);
    }
    // Waits, ten seconds at most, until `player` has played its tune to the
    // end; false when it still plays then.
    static bool playsToTheEnd(const FluidMusicPlayer& player)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (player.isPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        return !player.isPlaying();
    }
    static bool silent(const std::vector<float>& mix, std::size_t from, std::size_t to)
    {
        return from <= to && to * 2 <= mix.size()
               && std::all_of(mix.begin() + std::ptrdiff_t(from * 2), mix.begin() + std::ptrdiff_t(to * 2),
                              [](float s) { return s == 0.0f; });
    }
    static bool holds(const std::vector<float>& mix, std::size_t at, const std::vector<float>& cue)
    {
        return (at * 2 + cue.size()) <= mix.size()
               && std::equal(cue.begin(), cue.end(), mix.begin() + std::ptrdiff_t(at * 2));
    }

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

// A player whose synth waits for its first play sounds the same as one whose
// synth was made at start, whether that play comes before the soundfont has
// loaded (the output prepares it then) or after (it prepares itself).
TEST_F(DiskAudioTest, ASynthMadeAtTheFirstPlaySoundsAsOneMadeAtStart)
{
    using SynthWhen = FluidMusicPlayer::SynthWhen;
    struct Case {
        const char* name;
        SynthWhen synthWhen;
        bool playBeforeSoundfont;
    };
    const Case cases[] = {
        {"made at start", SynthWhen::AtStart, false},
        {"first play before the soundfont", SynthWhen::FirstPlay, true},
        {"first play after the soundfont", SynthWhen::FirstPlay, false},
    };
    constexpr std::size_t kCompared = AudioOutput::kSampleRate / 2; // frames from the first sound on
    std::vector<float> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output_.reset();
        output_ = std::make_unique<AudioOutput>(AudioOutput::SynthStart::WhenAllowed);
        {
            FluidMusicPlayer player(*output_, c.synthWhen);
            player.setFileName(path("short.mid"));
            player.open();
            if (c.playBeforeSoundfont)
                player.play();
            output_->allowSynthStart();
            ASSERT_TRUE(output_->waitUntilStarted(10s));
            if (!c.playBeforeSoundfont)
                player.play();
            EXPECT_TRUE(player.isPlaying());
            waitForThreeBeats(player);
        }
        const std::vector<float> heard = fromFirstSound(finish(), kCompared);
        ASSERT_FALSE(heard.empty());
        if (first.empty())
            first = heard;
        else
            EXPECT_TRUE(heard == first);
    }
}

// With the soundfont cut down to the game's tunes (here one piano tune), a
// player's own tune that asks for another instrument sounds from the whole
// font, and the game's tune from the trimmed one, each exactly as with the
// whole font alone: when the synth is made for it, when it is opened on a
// synth that played from the other font, and either way round.
TEST_F(DiskAudioTest, EveryTuneSoundsAsFromTheWholeFont)
{
    using SynthWhen = FluidMusicPlayer::SynthWhen;
    fs::create_directories(dir_ / "tunes");
    kordevan::testing::writeFile(dir_ / "tunes" / "piano.mid", kordevan::testing::chordTune(4, 4));
    kordevan::testing::writeFile(dir_ / "organ.mid", kordevan::testing::chordTune(4, 4, 19));
    const std::string gameTune = path("tunes/piano.mid");
    const std::string ownTune = path("organ.mid");
    // The players keep time by the samples they render: no need to wait for
    // the disk driver's real time.
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);

    constexpr std::size_t kCompared = AudioOutput::kSampleRate; // frames from the first sound on
    auto heard = [&](bool trimmed, SynthWhen synthWhen, const std::vector<std::string>& opened) {
        output_.reset();
        output_ = std::make_unique<AudioOutput>(AudioOutput::SynthStart::WhenAllowed,
                                                trimmed ? (dir_ / "tunes").string() : std::string());
        {
            FluidMusicPlayer player(*output_, synthWhen);
            if (synthWhen == SynthWhen::FirstPlay) { // played before the soundfont has loaded
                player.setFileName(opened.back());
                player.open();
                player.play();
            }
            output_->allowSynthStart();
            EXPECT_TRUE(output_->waitUntilStarted(10s));
            EXPECT_EQ(output_->soundfontTrimmed(), trimmed);
            if (synthWhen == SynthWhen::AtStart) {
                for (const std::string& tune : opened) {
                    player.setFileName(tune);
                    player.open();
                }
                player.play();
            }
            waitForThreeBeats(player);
        }
        return fromFirstSound(finish(), kCompared);
    };
    const std::vector<float> piano = heard(false, SynthWhen::AtStart, {gameTune});
    const std::vector<float> organ = heard(false, SynthWhen::AtStart, {ownTune});
    ASSERT_FALSE(piano.empty());
    ASSERT_FALSE(organ.empty());
    ASSERT_TRUE(piano != organ); // the trimmed font would play the organ tune on its piano

    struct Case {
        const char* name;
        SynthWhen synthWhen;
        std::vector<std::string> opened; // the last one plays
        const std::vector<float>& expected;
    };
    const Case cases[] = {
        {"the game's tune", SynthWhen::AtStart, {gameTune}, piano},
        {"an own tune, opened after the start", SynthWhen::AtStart, {ownTune}, organ},
        {"an own tune, played before the soundfont", SynthWhen::FirstPlay, {ownTune}, organ},
        {"an own tune after the game's", SynthWhen::AtStart, {gameTune, ownTune}, organ},
        {"the game's tune after an own tune", SynthWhen::AtStart, {ownTune, gameTune}, piano},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(heard(true, c.synthWhen, c.opened) == c.expected);
    }
    ::unsetenv("SDL_DISKAUDIODELAY");
}

// After the battle's tune, for which its synth's silent channels gave up
// their presets, a player's own tune sounds as FluidSynth plays it alone:
// channels that it plays without choosing an instrument have the piano and
// the drum kit.
TEST_F(DiskAudioTest, ATuneAfterTheBattlesSoundsAsFluidSynthAlonePlaysIt)
{
    const char* run = std::getenv("KORDEVAN_RUN_DIR");
    if (!run || !*run)
        GTEST_SKIP() << "KORDEVAN_RUN_DIR is not set: no game tune";
    constexpr const char* kFont = AudioOutput::kSoundfonts[0];
    if (!fs::exists(kFont))
        GTEST_SKIP() << "compared with FluidSynth playing from TimGM6mb, the game's first choice";
    const std::string battleTune = (fs::path(run) / "system" / "dumka.mid").string();
    // Channel 1 an organ, 6 the piano it starts on, 10 the drum kit; 3
    // chooses a violin and plays nothing.
    std::vector<unsigned char> defaults = {0x00, 0xc2, 40, 0x00, 0xc0, 19};
    for (int beat = 0; beat < 4; ++beat)
        defaults.insert(defaults.end(), {0x00, 0x90, 60, 100,  0x00, 0x95, 64, 100,  0x00, 0x99, 36, 100,
                                         0x60, 0x80, 60, 0x00, 0x00, 0x85, 64, 0x00, 0x00, 0x89, 36, 0x00});
    defaults.insert(defaults.end(), {0x00, 0xff, 0x2f, 0x00});
    std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0};
    file.push_back(static_cast<unsigned char>(defaults.size()));
    file.insert(file.end(), defaults.begin(), defaults.end());
    kordevan::testing::writeFile(dir_ / "defaults.mid", file);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);

    constexpr std::size_t kCompared = AudioOutput::kSampleRate * 2; // frames from the first sound on
    // The tune played by FluidSynth alone, with the game's synth settings,
    // through the limiter.
    auto alone = [&](const std::string& tune) {
        fluid_settings_t* settings = AudioOutput::newSynthSettings();
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        fluid_synth_t* synth = new_fluid_synth(settings);
        fluid_synth_sfload(synth, kFont, 1);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, tune.c_str());
        fluid_player_play(player);
        std::vector<float> out;
        std::vector<float> block(kBuffer * 2);
        while (out.size() < (kCompared + AudioOutput::kSampleRate) * 2) {
            fluid_synth_write_float(synth, int(kBuffer), block.data(), 0, 2, block.data(), 1, 2);
            out.insert(out.end(), block.begin(), block.end());
        }
        delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        std::transform(out.begin(), out.end(), out.begin(), &AudioOutput::limit);
        return fromFirstSound(out, kCompared);
    };
    // The tune played by the game's player after the battle's tune.
    auto heard = [&](const std::string& tune) {
        output_.reset();
        output_ = std::make_unique<AudioOutput>(AudioOutput::SynthStart::WhenAllowed);
        {
            FluidMusicPlayer player(*output_);
            player.setFileName(battleTune);
            player.open(); // its synth is made for it as the output starts
            output_->allowSynthStart();
            EXPECT_TRUE(output_->waitUntilStarted(10s));
            player.setFileName(tune);
            player.open();
            player.play();
            EXPECT_TRUE(playsToTheEnd(player));
        }
        return fromFirstSound(finish(), kCompared);
    };

    const std::vector<float> expected = alone(path("defaults.mid"));
    ASSERT_FALSE(expected.empty());
    const std::vector<float> mix = heard(path("defaults.mid"));
    ASSERT_EQ(mix.size(), expected.size());
    const auto differ = std::mismatch(mix.begin(), mix.end(), expected.begin());
    EXPECT_TRUE(differ.first == mix.end()) << "first differs at frame " << (differ.first - mix.begin()) / 2;
    ::unsetenv("SDL_DISKAUDIODELAY");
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
    ASSERT_TRUE(playsToTheEnd(player));
    EXPECT_GE(player.currentTick(), player.totalTicks());

    player.play();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.currentTick(), player.totalTicks() / 2);
}

// A cue wakes the sleeping output in the very buffer the output was asleep
// in, from its first sample; the output sleeps again after the quiet stretch
// and, asleep, renders nothing at all: the recording holds no frame of the
// time asleep.
TEST_F(DiskAudioTest, ACueRequestedWhileAsleepIsHeardFromItsFirstSample)
{
    kordevan::testing::writeFile(dir_ / "soft.wav", kordevan::testing::sineWave(0.3, 0.5)); // under the limiter's knee
    const std::optional<CueSamples> cue = loadCueSamples(path("soft.wav"));
    ASSERT_TRUE(cue);
    const std::size_t cueFrames = cue->size() / 2;
    std::size_t asleep[3] = {};
    {
        SdlSoundCues cues(*output_);
        asleep[0] = waitUntilAsleep();
        cues.play(path("soft.wav"), CueMode::Sync);
        asleep[1] = waitUntilAsleep();
        EXPECT_EQ(asleep[1] - asleep[0], wholeBuffers(cueFrames) + wholeBuffers(kQuietFrames));

        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(output_->asleep());
        EXPECT_EQ(output_->renderedFrames(), asleep[1]);
        cues.play(path("soft.wav"), CueMode::Sync);
        asleep[2] = waitUntilAsleep();
    }
    const std::vector<float> mix = finish();

    const std::size_t leadingZeros = soundFrom(*cue, 0);
    const std::size_t first = soundFrom(mix, 0) - leadingZeros;
    EXPECT_TRUE(holds(mix, first, *cue));
    const std::size_t second = first + (asleep[1] - asleep[0]);
    EXPECT_TRUE(holds(mix, second, *cue)) << "the second cue does not begin where the output fell asleep";
    EXPECT_TRUE(silent(mix, first + cueFrames, second));
    EXPECT_TRUE(silent(mix, second + cueFrames, second + (asleep[2] - asleep[1])));
}

// A tune played while the output sleeps starts at its first tick and is
// heard in the first buffer; when it is stopped, the output sleeps only after
// the last voice has died away and the quiet stretch has followed.
TEST_F(DiskAudioTest, ATuneStartedWhileAsleepStartsAtItsBeginning)
{
    std::size_t asleepAt = 0, asleepAgain = 0;
    {
        FluidMusicPlayer player(*output_);
        player.setFileName(path("long.mid"));
        player.open();
        asleepAt = waitUntilAsleep();
        std::this_thread::sleep_for(1s); // a sequencer that kept time asleep would be two beats on

        const auto started = std::chrono::steady_clock::now();
        player.play();
        std::this_thread::sleep_for(300ms);
        const std::int64_t tick = player.currentTick();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_GT(tick, 0);
        EXPECT_LE(tick, std::int64_t(seconds * 192) + 10) << "96 ticks a beat at two beats a second";

        player.stop();
        asleepAgain = waitUntilAsleep();
    }
    const std::vector<float> mix = finish();
    const std::size_t firstSound = soundFrom(mix, 0);
    ASSERT_LT(firstSound * 2, mix.size());
    const std::size_t woke = firstSound / kBuffer * kBuffer; // the buffer the first chord sounds in
    const auto last = std::find_if(mix.rbegin(), mix.rend(), [](float s) { return s != 0.0f; });
    const std::size_t lastSound = std::size_t(mix.rend() - last) / 2;
    // Frames from waking to sleeping again, as the output counted them: the
    // tune, then the quiet stretch in whole buffers.
    EXPECT_EQ(asleepAgain - asleepAt, wholeBuffers(lastSound - woke) + wholeBuffers(kQuietFrames));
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
