// The soundfont cut down to the presets of the game's own tunes: what a tune
// asks for, the trimmed font against the whole one, and damaged fonts.

#include "media/audio_output.h"
#include "media/midi_check.h"
#include "media/soundfont_presets.h"
#include "media/trimmed_soundfont.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kordevan;

namespace {

using Bytes = std::vector<unsigned char>;

// A format-0 tune of the given events (delta times included), one note at the end.
Bytes tuneOf(const Bytes& events)
{
    Bytes track = events;
    track.insert(track.end(), {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00});
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0};
    file.push_back(static_cast<unsigned char>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

TEST(PresetsAsked, FollowTheSynthsChannelRulesAndFallbacks)
{
    struct Case {
        const char* name;
        Bytes events;
        std::vector<std::pair<int, int>> asked;    // (bank, program)
        std::vector<std::pair<int, int>> notAsked; //
    };
    const Case cases[] = {
        {"no choice at all: the first piano and the first drum kit", {}, {{0, 0}, {128, 0}}, {{0, 1}, {128, 1}}},
        {"a program change", {0x00, 0xc2, 19}, {{0, 19}, {0, 0}, {128, 0}}, {{128, 19}, {1, 19}}},
        {"a bank selected before and after a change (with its fallbacks)",
         {0x00, 0xb3, 0x00, 5, 0x00, 0xc3, 19},
         {{5, 19}, {0, 19}, {5, 0}, {0, 0}},
         {{5, 1}, {0, 5}}},
        {"the drum channel plays the drum bank", {0x00, 0xc9, 25}, {{128, 25}, {128, 0}}, {{128, 1}}},
        {"a bank select's second byte is not a bank", {0x00, 0xb0, 0x20, 7, 0x00, 0xc0, 3}, {{0, 3}}, {{7, 3}}},
        {"running status carries a change on", {0x00, 0xc1, 40, 0x00, 41}, {{0, 40}, {0, 41}}, {{0, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiReading reading = readMidiFile(tuneOf(c.events));
        ASSERT_TRUE(reading.plays()) << reading.problem;
        const PresetSet asked = presetsAskedBy(reading);
        EXPECT_FALSE(asked.isEvery());
        for (auto [bank, program] : c.asked)
            EXPECT_TRUE(asked.contains(bank, program)) << bank << ":" << program;
        for (auto [bank, program] : c.notAsked)
            EXPECT_FALSE(asked.contains(bank, program)) << bank << ":" << program;
    }

    // A system exclusive message may turn a channel into a drum part, or reset
    // the synth: such a tune may ask for anything.
    const PresetSet sysex = presetsAskedBy(readMidiFile(tuneOf({0x00, 0xf0, 3, 0x7e, 0x7f, 0xf7})));
    EXPECT_TRUE(sysex.isEvery());
    PresetSet all;
    for (int bank = 0; bank < PresetSet::kBanks; ++bank)
        for (int program = 0; program < PresetSet::kPrograms; ++program)
            all.add(bank, program);
    EXPECT_FALSE(all.includes(sysex)); // not even by every preset there is
}

std::vector<std::pair<int, int>> presetsOf(fluid_sfont_t* font)
{
    std::vector<std::pair<int, int>> presets;
    fluid_sfont_iteration_start(font);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
        presets.emplace_back(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset));
    std::sort(presets.begin(), presets.end());
    return presets;
}

// Synths made as the game makes its own (see AudioOutput), with holders that
// only keep a font each.
class SoundfontTrimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_ = AudioOutput::installedSoundfont();
        if (font_.empty())
            GTEST_SKIP() << "no General MIDI soundfont installed";
        settings_ = AudioOutput::newSynthSettings();
        ASSERT_NE(settings_, nullptr);
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    }
    void TearDown() override
    {
        for (fluid_synth_t* synth : synths_)
            delete_fluid_synth(synth);
        if (settings_)
            delete_fluid_settings(settings_);
    }

    // A synth that loads fonts through our loader (or FluidSynth's own alone).
    fluid_synth_t* holder(bool ourLoader = true)
    {
        fluid_synth_t* synth = new_fluid_synth(settings_);
        if (ourLoader) {
            EXPECT_TRUE(addSoundfontLoader(synth, settings_));
        }
        synths_.push_back(synth);
        return synth;
    }
    fluid_sfont_t* load(fluid_synth_t* synth, const std::string& name)
    {
        const int id = fluid_synth_sfload(synth, name.c_str(), 0);
        return id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(synth, id);
    }

    // The first `frames` stereo frames of `tune` played from `font`.
    std::vector<float> render(fluid_sfont_t* font, const std::string& tune, int frames)
    {
        fluid_synth_t* synth = new_fluid_synth(settings_);
        fluid_synth_add_sfont(synth, font);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, tune.c_str());
        fluid_player_play(player);
        std::vector<float> out(std::size_t(frames) * 2);
        for (int done = 0; done < frames; done += 1024) {
            const int n = std::min(1024, frames - done);
            float* at = out.data() + std::size_t(done) * 2;
            fluid_synth_write_float(synth, n, at, 0, 2, at, 1, 2);
        }
        delete_fluid_player(player);
        fluid_synth_remove_sfont(synth, font);
        delete_fluid_synth(synth);
        return out;
    }

    std::string font_;
    fluid_settings_t* settings_ = nullptr;
    std::vector<fluid_synth_t*> synths_;
};

// Every tune the game ships sounds from the trimmed font sample for sample as
// from the whole one, which the trimmed font gives exactly the kept presets of.
TEST_F(SoundfontTrimTest, GameTunesSoundTheSameFromTheTrimmedFont)
{
    const char* run = std::getenv("KORDEVAN_RUN_DIR");
    if (!run || !*run)
        GTEST_SKIP() << "KORDEVAN_RUN_DIR is not set: no tunes to play";
    const fs::path tunes = fs::path(run) / "system";
    const PresetSet keep = presetsOfTunesIn(tunes.string());
    ASSERT_GT(keep.count(), 2U);

    const TrimmedSoundfont trimmed(font_, keep);
    ASSERT_TRUE(trimmed.valid());
    fluid_sfont_t* whole = load(holder(false), font_); // as FluidSynth reads it by itself
    fluid_sfont_t* cut = load(holder(), trimmed.name());
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(cut, nullptr);
    std::vector<std::pair<int, int>> kept;
    for (auto [bank, program] : presetsOf(whole))
        if (keep.contains(bank, program))
            kept.emplace_back(bank, program);
    EXPECT_EQ(presetsOf(cut), kept);
    EXPECT_LT(kept.size(), presetsOf(whole).size());

    constexpr int kFrames = 44100 * 4;
    int played = 0;
    for (const auto& entry : fs::directory_iterator(tunes)) {
        if (entry.path().extension() != ".mid")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<float> fromWhole = render(whole, entry.path().string(), kFrames);
        const std::vector<float> fromCut = render(cut, entry.path().string(), kFrames);
        const float peak = std::abs(*std::max_element(fromWhole.begin(), fromWhole.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 0.01f); // the stretch compared is music, not silence
        const auto differ = std::mismatch(fromWhole.begin(), fromWhole.end(), fromCut.begin());
        EXPECT_TRUE(differ.first == fromWhole.end())
            << "first differs at frame " << (differ.first - fromWhole.begin()) / 2;
        ++played;
    }
    EXPECT_EQ(played, 6);
}

// Where in a SoundFont 2 file its preset data's chunks begin.
std::size_t chunkAt(const Bytes& font, const char* id)
{
    const std::string pdta = "pdta";
    auto at = std::search(font.begin(), font.end(), pdta.begin(), pdta.end());
    at = std::search(at, font.end(), id, id + 4);
    return std::size_t(at - font.begin());
}
unsigned u16(const Bytes& font, std::size_t at) { return unsigned(font[at]) | unsigned(font[at + 1]) << 8; }
void put16(Bytes& font, std::size_t at, unsigned value)
{
    font[at] = static_cast<unsigned char>(value & 0xff);
    font[at + 1] = static_cast<unsigned char>(value >> 8);
}

// A font that cannot be trimmed is left to load whole, and our loader reads a
// damaged file as FluidSynth's own does: loaded, or refused, never a crash.
TEST_F(SoundfontTrimTest, DamagedFontsAreNotTrimmed)
{
    std::ifstream in(font_, std::ios::binary);
    const Bytes original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PresetSet keep;
    keep.add(0, 0);
    keep.add(128, 0);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        bool trims;
    };
    const Case cases[] = {
        {"intact", [](Bytes&) {}, true},
        {"cut short in the preset data", [](Bytes& f) { f.resize(f.size() - 700); }, false},
        {"cut short in the samples", [](Bytes& f) { f.resize(f.size() / 2); }, false},
        {"a RIFF size that is not the file's", [](Bytes& f) { f[4] = static_cast<unsigned char>(f[4] + 2); }, false},
        {"a chunk of the preset data missing", [](Bytes& f) { f[chunkAt(f, "imod") + 3] = 'X'; }, false},
        {"a preset's zones going back", [](Bytes& f) { put16(f, chunkAt(f, "phdr") + 8 + 38 + 24, 0xffff); }, false},
        {"a zone naming an instrument past the last",
         [](Bytes& f) {
             // Every instrument generator of the first piano's zones.
             const std::size_t presets = chunkAt(f, "phdr") + 8;
             std::size_t header = presets;
             while (u16(f, header + 20) != 0 || u16(f, header + 22) != 0)
                 header += 38;
             const std::size_t bags = chunkAt(f, "pbag") + 8;
             const std::size_t gens = chunkAt(f, "pgen") + 8;
             const std::size_t firstGen = u16(f, bags + 4 * u16(f, header + 24));
             const std::size_t endGen = u16(f, bags + 4 * u16(f, header + 38 + 24));
             for (std::size_t gen = firstGen; gen < endGen; ++gen)
                 if (u16(f, gens + 4 * gen) == 41)
                     put16(f, gens + 4 * gen + 2, 0xfffe);
         },
         false},
    };
    // FluidSynth says what it finds wrong with each; only the results matter here.
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    const fs::path dir = fs::temp_directory_path() / ("kordevan-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = original;
        c.damage(damaged);
        const std::string path = (dir / "font.sf2").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
        const TrimmedSoundfont trimmed(path, keep);
        EXPECT_EQ(trimmed.valid(), c.trims);
        if (trimmed.valid()) {
            const std::vector<std::pair<int, int>> kept = {{0, 0}, {128, 0}};
            EXPECT_EQ(presetsOf(load(holder(), trimmed.name())), kept);
        }
        EXPECT_EQ(load(holder(), path) != nullptr, load(holder(false), path) != nullptr);
    }
    fs::remove_all(dir);
    fluid_set_log_function(FLUID_ERR, fluid_default_log_function, nullptr);
}

} // namespace
