/*
 * Exercises the audio side against real files and a real output object: tunes opened and played by
 * FluidMusicPlayer, cues decoded or replaced by the default chime, and the limiter on summed
 * samples. The player tests share a fixture that writes one good tune and two bad ones to a
 * temporary folder, and each test builds its own player on the fixture's output. The cue tests
 * compare what the decoder accepts with what SdlSoundCues then reports. Tests that need the
 * external corpus skip themselves when it is absent.
 */
#include "media/audio_output.h"
#include "media/fluid_music_player.h"
#include "media/sdl_sound_cues.h"
#include "base/platform_error.h"

#include "../common/sdl_allocations.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kordevan;
using kordevan::testing::SdlAllocations;
using kordevan::testing::testData;

namespace {

// Directory iteration has no defined order, so the list is sorted to keep runs and their failure
// output comparable.
std::vector<fs::path> corpus(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would go on without its data.
#define REQUIRE_TESTDATA()                                                                                             \
    if (testData().empty() || !fs::is_directory(testData())) {                                                         \
        GTEST_SKIP() << "KORDEVAN_TESTDATA is not set or absent";                                                      \
    }

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders, which TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("kordevan-music-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "system");
        kordevan::testing::writeFile(dir_ / "system/dumka.mid", kordevan::testing::chordTune(8, 3));
        // A bare header: format 1, two tracks promised, 96 ticks to the quarter note, and then the
        // file ends with no track at all.
        kordevan::testing::writeFile(dir_ / "system/zepsuty.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96});
        // Well formed, but the synthesizer's reader stops at the chunk before
        // the track: it would open and never play.
        std::vector<unsigned char> silent = kordevan::testing::chordTune(8, 3);
        // Offset 14 is the end of the header chunk (4 bytes of id, 4 of length, 6 of data), so the
        // extra chunk, with its 2-byte body, lands just before the first track.
        silent.insert(silent.begin() + 14, {'J', 'u', 'n', 'k', 0, 0, 0, 2, 'a', 'b'});
        kordevan::testing::writeFile(dir_ / "system/cisza.mid", silent);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string appDir() const { return dir_.string() + "/"; }

    fs::path dir_;
    AudioOutput output_;
};

TEST_F(PlayerTest, PlayAndStopNeedAnOpenFile)
{
    FluidMusicPlayer player(output_);
    player.setFileName(appDir() + "system/dumka.mid");
    EXPECT_THROW(player.play(), PlatformError);
    EXPECT_THROW(player.stop(), PlatformError);
    player.open();
    EXPECT_NO_THROW(player.play());
    EXPECT_NO_THROW(player.stop());
}

TEST_F(PlayerTest, FailedOpenLeavesNoOpenFile)
{
    FluidMusicPlayer player(output_);
    // On disk the file is system/dumka.mid, so this open succeeds only if backslashes and letter
    // case are both resolved.
    player.setFileName(appDir() + "SYSTEM\\DUMKA.mid");
    player.open();
    player.play();
    EXPECT_EQ(player.totalTicks(), 8 * 96);

    // Each pass starts with the good tune open and ends by opening it again, so every bad file is
    // tried against a player that has something to lose. Only in the first pass is that tune also
    // playing.
    for (const char* name : {"system/zepsuty.mid", "system/cisza.mid", "system/brak.mid"}) {
        SCOPED_TRACE(name);
        player.setFileName(appDir() + name);
        EXPECT_TRUE(player.isOpen()) << "setting the name must not touch what is open";
        try {
            player.open();
            // Records the failure without leaving the test, so the state checks below still run.
            ADD_FAILURE() << "opened";
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_FALSE(player.isOpen());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_THROW(player.play(), PlatformError);
        player.setFileName(appDir() + "system/dumka.mid");
        player.open();
    }
}

TEST_F(PlayerTest, WorkingFolderRelativeNameResolvesAtOpen)
{
    // The working folder belongs to the whole process. It is put back before TearDown deletes the
    // folder, and EXPECT_NO_THROW keeps a failed open from jumping over that step.
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    FluidMusicPlayer player(output_);
    player.setFileName("SYSTEM\\DUMKA.mid");
    EXPECT_NO_THROW(player.open());
    fs::current_path(previous);
}

TEST(SoundCue, AChunkLongerThanTheFileIsRefusedBeforeSdlAllocatesIt)
{
    // A 0.01 s cue whose data chunk claims 0xFFFFFFFF bytes, and the
    // public one found by fuzzing when it is there.
    std::vector<std::vector<unsigned char>> files;
    std::vector<unsigned char> honest = kordevan::testing::sineWave(0.01);
    std::vector<unsigned char> claiming = honest;
    std::fill(claiming.begin() + 40, claiming.begin() + 44, 0xff); // the data chunk's length
    files.push_back(claiming);
    const fs::path found = testData() / "found/wav/data-length-ffffffff.wav";
    if (!testData().empty() && fs::exists(found)) {
        std::ifstream in(found, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    SdlAllocations sdl(64u << 20);
    // The untouched cue must decode, or the refusals below could come from the fixture and not
    // from the false length.
    EXPECT_TRUE(decodeCueSamples(honest).has_value());
    for (const auto& bytes : files) {
        // Handed to SDL as it is, the file makes SDL ask for the length it
        // claims: this watch sees that request.
        sdl.forget();
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        // The 1 makes SDL close the stream itself, whether or not the load succeeds. The samples
        // are ours to free only on success.
        if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &data, &length))
            SDL_FreeWAV(data);
        EXPECT_GE(sdl.largest(), std::size_t(0xffffffffu));

        // Through our reader the cue falls back to the chime, and SDL is
        // never asked for more than a small buffer.
        sdl.forget();
        EXPECT_FALSE(decodeCueSamples(bytes).has_value());
        // The bound is 65536 bytes, against the 4294967295 that SDL asked for above.
        EXPECT_LT(sdl.largest(), std::size_t(64) << 10);
    }
}

TEST(SoundCueCorpus, EveryWaveFilePlaysOrFallsBackToTheDefault)
{
    REQUIRE_TESTDATA();
    AudioOutput output;
    SdlSoundCues cues(output);
    int fellBack = 0, played = 0;
    for (const auto& file : corpus(testData() / "wav")) {
        // The decoder's own verdict is the reference: a cue must fall back exactly when its file
        // cannot be read.
        const bool readable = loadCueSamples(file.string()).has_value();
        cues.play(file.string(), CueMode::Async);
        EXPECT_EQ(cues.lastCueWasDefault(), !readable) << file;
        (readable ? played : fellBack) += 1;
    }
    // Floors on both counts, so a decoder that refused everything, or accepted everything, could
    // not pass.
    EXPECT_GT(played, 10);
    EXPECT_GT(fellBack, 10);
    cues.play("system\\wav\\nie-ma-takiego.wav", CueMode::Async);
    EXPECT_TRUE(cues.lastCueWasDefault());
}

TEST(SoundCue, SyncWaitsForTheEndOfTheCue)
{
    const fs::path file = fs::temp_directory_path() / ("kordevan-cue-" + std::to_string(::getpid()) + ".wav");
    kordevan::testing::writeFile(file, kordevan::testing::sineWave(0.4));
    AudioOutput output;
    // Waiting here keeps the start of the audio device out of the time measured below.
    ASSERT_TRUE(output.waitUntilStarted(std::chrono::seconds(10)));
    SdlSoundCues cues(output);
    const auto start = std::chrono::steady_clock::now();
    cues.play(file.string(), CueMode::Sync);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(cues.lastCueWasDefault());
    // The cue lasts 400 ms. The lower bound allows 50 ms of slack, while the upper one is loose
    // enough for a busy machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(350));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));

    const auto again = std::chrono::steady_clock::now();
    cues.play(file.string() + ".brak", CueMode::Sync); // the default chime, 0.2 s
    EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(150));
    fs::remove(file);
}

TEST(SoundCue, DefaultChimeIsShortSoftAndFaded)
{
    const CueSamples& chime = defaultCueSamples();
    // A fifth of a second with two samples to the frame: a rate of 44100 would give 8820 frames
    // and 17640 samples.
    ASSERT_EQ(chime.size(), std::size_t(AudioOutput::kSampleRate / 5) * 2);
    // Compared by magnitude, so the element found may be negative; hence the fabs in the checks
    // after it.
    const float peak =
        *std::max_element(chime.begin(), chime.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_GT(std::fabs(peak), 0.05f);
    EXPECT_LT(std::fabs(peak), 0.5f);
    // Both ends lie close to zero because a jump in level there would be heard as a click.
    EXPECT_LT(std::fabs(chime.front()), 0.01f);
    EXPECT_LT(std::fabs(chime.back()), 0.01f);
}

TEST(AudioLimit, SumsNeverLeaveTheUnitRange)
{
    // The values run from silence to sums far beyond full scale. The result must stay strictly
    // below 1 even for 1e9, and keep its sign.
    for (float x : {0.0f, 0.5f, -0.79f, 0.81f, 1.0f, -1.5f, 3.0f, 1e9f, -1e30f}) {
        const float y = AudioOutput::limit(x);
        EXPECT_LT(std::fabs(y), 1.0f) << x;
        EXPECT_EQ(std::signbit(y), std::signbit(x)) << x;
    }
    // Compared exactly: a moderate level has to pass through unaltered, and a NaN has to come out
    // as silence.
    EXPECT_EQ(AudioOutput::limit(0.5f), 0.5f);
    EXPECT_EQ(AudioOutput::limit(std::nanf("")), 0.0f);
}

} // namespace
