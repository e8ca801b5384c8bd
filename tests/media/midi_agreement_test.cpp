// The MIDI check against the synthesizer's own player: every file the check
// accepts, the player plays, with the same length in ticks; every file it
// refuses, the player does not play. Run over the public corpus of MIDI
// files and over small files that each show one rule of the player's reader.

#include "media/midi_check.h"
#include "base/platform_error.h"

#include "../common/synth_verdict.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace kordevan;
using kordevan::testing::SynthJudge;
using kordevan::testing::SynthVerdict;
using kordevan::testing::testData;

namespace {

using Bytes = std::vector<unsigned char>;

// Takes the left side by value, so a chain such as header() + track(...) + chunk(...) keeps
// growing one temporary instead of copying it at each step. A bare brace list cannot stand next to
// an operator, hence the spelled-out Bytes{...} in the cases below.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Zero times gives an empty block. The whole result is copied on every turn, which is fine for the
// 257 tracks of 20 bytes that are the largest use here.
Bytes repeat(const Bytes& part, int times)
{
    Bytes all;
    for (int i = 0; i < times; ++i)
        all = all + part;
    return all;
}

// Most significant byte first, as MIDI files store numbers; each conversion keeps only the low
// eight bits. 0x106 becomes 00 00 01 06.
Bytes be32(std::uint32_t v)
{
    return {Bytes::value_type(v >> 24), Bytes::value_type(v >> 16), Bytes::value_type(v >> 8), Bytes::value_type(v)};
}

// "MThd", then the header's bytes as given (length, format, count, division).
Bytes header(std::uint32_t length, unsigned format, unsigned tracks, unsigned division = 96)
{
    // The length is written as given and never adjusted to the six bytes that follow, so a case
    // can announce a wrong one: header(7, 0, 1) needs its seventh byte added by the caller. The
    // 16-bit fields go out high byte first, so format 0x100 becomes 01 00 and division 0xe728
    // becomes e7 28.
    return Bytes{'M', 'T', 'h', 'd'} + be32(length)
           + Bytes{Bytes::value_type(format >> 8), Bytes::value_type(format),        Bytes::value_type(tracks >> 8),
                   Bytes::value_type(tracks),      Bytes::value_type(division >> 8), Bytes::value_type(division)};
}
// The well-formed header: a single track gets format 0, any other count format 1, always with
// length 6 and 96 ticks a quarter.
Bytes header(unsigned tracks = 1) { return header(6, tracks == 1 ? 0 : 1, tracks); }

// The length is separate from the body so that a case can announce more or less than is there. The
// id must have at least four characters; track() below is the honest form, whose length is the
// body's own size.
Bytes chunk(const char* id, const Bytes& body, std::uint32_t length) { return Bytes(id, id + 4) + be32(length) + body; }
Bytes track(const Bytes& body) { return chunk("MTrk", body, std::uint32_t(body.size())); }

// Delta time 0, then the end-of-track meta event (FF 2F) with no data. The leading 0 adds no time,
// so a track of kNote + kEnd lasts the 96 ticks of the note.
const Bytes kEnd = {0x00, 0xff, 0x2f, 0x00};
// Middle C for 96 ticks.
const Bytes kNote = {0x00, 0x90, 0x3c, 0x64, 0x60, 0x80, 0x3c, 0x00};

// One hand-made file with the length expected of the check. The same number also says whether the
// file plays: above 0 it must be accepted, at 0 refused, so a tune without length counts as one
// that does not play.
struct Rule {
    const char* what;
    Bytes file;
    std::int64_t ticks; // 0: the synthesizer does not play it
};

// The lengths are sums of delta times, the longest track counting: 0x60 before the note-off gives
// 96, and another 0x60 before the end event gives 192. Format 0 with two tracks of 96 and 192
// ticks therefore expects 192. A delta counts only once a kept event follows it: the marker after
// 0x60 gives 0 at the end of a track, but 96 when kEnd comes next.
std::vector<Rule> rules()
{
    // The two cases with a short track length differ by one byte. With length 9 the eight bytes of
    // kNote leave one, the delta time of the text event; that event is then read whole and the
    // next "MTrk" is found where it should be. With length 8 the track stops right after kNote, so
    // the four bytes of kEnd are taken for the next chunk's id and the file is refused.
    return {
        {"a plain one-note tune", header() + track(kNote + kEnd), 96},
        {"the end-of-track event carries time", header() + track(kNote + Bytes{0x60, 0xff, 0x2f, 0x00}), 192},
        {"a track may end at its length without an end-of-track event", header() + track(kNote), 96},
        {"a header length other than 6 in its low byte", header(7, 0, 1) + Bytes{0} + track(kNote + kEnd), 0},
        {"the header's upper length bytes are not read", header(0x106, 0, 1) + track(kNote + kEnd), 96},
        {"format 3", header(6, 3, 1) + track(kNote + kEnd), 0},
        {"format 0x100: only the format's low byte is read", header(6, 0x100, 1) + track(kNote + kEnd), 96},
        {"format 0 with two tracks", header(6, 0, 2) + track(kNote + kEnd) + track(kNote + kNote + kEnd), 192},
        {"SMPTE time", header(6, 0, 1, 0xe728) + track(kNote + kEnd), 0},
        {"a division of 0 plays at the player's own pace", header(6, 0, 1, 0) + track(kNote + kEnd), 96},
        {"no track", header(6, 1, 0) + track(kNote + kEnd), 0},
        {"one track announced, none there", header(), 0},
        {"two announced, one there", header(2) + track(kNote + kEnd), 0},
        {"128 tracks announced read as none", header(6, 1, 128) + repeat(track(kNote + kEnd), 128), 0},
        {"127 tracks", header(6, 1, 127) + repeat(track(kNote + kEnd), 127), 96},
        {"0x101 tracks announced read as 65537", header(6, 1, 0x101) + repeat(track(kNote + kEnd), 0x101), 0},
        {"another chunk before the track", header() + chunk("Junk", {1, 2}, 2) + track(kNote + kEnd), 0},
        {"another chunk after the last track", header() + track(kNote + kEnd) + chunk("Junk", {1, 2}, 2), 96},
        {"a track id of bytes above 0x7f", header() + chunk("\x8dTrk", kNote + kEnd, 12), 0},
        {"a track length of 2 GiB or more reads as an empty track", header() + chunk("MTrk", kNote + kEnd, 0x80000000u),
         0},
        {"a track length past the end, once its end event is read", header() + chunk("MTrk", kNote + kEnd, 1000), 96},
        {"a track length past the end, then another track",
         header(2) + chunk("MTrk", kNote + kEnd, 1000) + track(kNote + kEnd), 0},
        {"an event that runs past the track's length is read whole",
         header(2) + chunk("MTrk", kNote + Bytes{0x00, 0xff, 0x01, 0x02, 'a', 'b'}, 9) + track(kNote + kEnd), 96},
        {"what follows a track's length is read as the next chunk",
         header(2) + chunk("MTrk", kNote + kEnd, 8) + track(kNote + kEnd), 0},
        {"bytes after the end-of-track event are skipped", header() + track(kNote + kEnd + Bytes{0xf4, 0xf4}), 96},
        {"an end-of-track event with data", header() + track(kNote + Bytes{0x00, 0xff, 0x2f, 0x01, 0x00}), 0},
        {"an escaped system exclusive message (0xF7)", header() + track(kNote + Bytes{0x00, 0xf7, 0x01, 0x00} + kEnd),
         0},
        {"a system common byte", header() + track(kNote + Bytes{0x00, 0xf2, 0x01, 0x01} + kEnd), 0},
        {"an empty system exclusive message", header() + track(kNote + Bytes{0x00, 0xf0, 0x00} + kEnd), 96},
        {"a data byte before any status", header() + track(Bytes{0x00, 0x3c, 0x64} + kEnd), 0},
        {"running status over a meta event makes another meta event",
         header() + track(Bytes{0x00, 0x90, 0x3c, 0x64, 0x00, 0xff, 0x01, 0x01, 'a', 0x60, 0x01, 0x01, 'b'} + kEnd),
         96},
        {"running status over a system exclusive message",
         header() + track(Bytes{0x00, 0x90, 0x3c, 0x64, 0x00, 0xf0, 0x01, 0xf7, 0x60, 0x3c, 0x00} + kEnd), 0},
        {"running status carries into the next track",
         header(2) + track(kNote + kEnd) + track(Bytes{0x00, 0x01, 0x01, 'a', 0x60, 0xff, 0x2f, 0x00}), 96},
        {"a tempo event of two bytes", header() + track(Bytes{0x00, 0xff, 0x51, 0x02, 0x07, 0xa1} + kNote + kEnd), 0},
        {"a time signature of three bytes", header() + track(Bytes{0x00, 0xff, 0x58, 0x03, 4, 2, 24} + kNote + kEnd),
         0},
        {"a key signature of one byte", header() + track(Bytes{0x00, 0xff, 0x59, 0x01, 0} + kNote + kEnd), 0},
        {"an SMPTE offset of four bytes", header() + track(Bytes{0x00, 0xff, 0x54, 0x04, 0, 0, 0, 0} + kNote + kEnd),
         0},
        {"a meta event longer than the file",
         header() + track(kNote + Bytes{0x00, 0xff, 0x01, 0x8f, 0xff, 0xff, 0x7f} + kEnd), 0},
        {"a delta time of five bytes", header() + track(Bytes{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3c, 0x64} + kEnd),
         0},
        {"a track cut in the middle of an event", header() + chunk("MTrk", {0x00, 0x90, 0x3c}, 3), 0},
        {"only an end-of-track event: a tune of no length", header() + track(kEnd), 0},
        {"an empty track", header() + track({}), 0},
        {"a note at tick 0 and nothing after", header() + track({0x00, 0x90, 0x3c, 0x64, 0x00, 0x80, 0x3c, 0x00}), 0},
        {"the delta time of a marker is lost at the end of the track",
         header() + track(Bytes{0x00, 0x90, 0x3c, 0x64} + Bytes{0x60, 0xff, 0x06, 0x01, 'a'}), 0},
        {"the delta time of a marker moves on to the next kept event",
         header() + track(Bytes{0x00, 0x90, 0x3c, 0x64, 0x60, 0xff, 0x06, 0x01, 'a'} + kEnd), 96},
        {"a tempo of zero still plays", header() + track(Bytes{0x00, 0xff, 0x51, 0x03, 0, 0, 0} + kNote + kEnd), 96},
        {"a short header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0}, 0},
        {"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'R', 'M', 'I', 'D', 0, 0}, 0},
    };
}

// A file that cannot be opened gives an empty vector, the same as an empty file; no error is
// raised here.
std::vector<unsigned char> readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the check and the synthesizer agree; otherwise what differs.
std::string disagreement(const MidiReading& check, const SynthVerdict& synth)
{
    // Whether the file plays is compared first, because a length means something only when both
    // sides play it. The synthesizer's answer is split in three, so that a file it reads but finds
    // empty can be told from one it cannot read.
    if (check.plays() != synth.plays)
        return std::string("the check ") + (check.plays() ? "accepts" : "refuses (" + check.problem + ")")
               + ", the synthesizer "
               + (synth.plays  ? "plays it"
                  : synth.read ? "reads it but finds no length"
                               : "does not read it");
    // The two sides agree on playing by now, so this one condition covers both; two refusals fall
    // through to the empty string.
    if (check.plays() && check.ticks != synth.ticks)
        return "lengths differ: check " + std::to_string(check.ticks) + ", synthesizer " + std::to_string(synth.ticks);
    return {};
}

TEST(MidiAgreement, EveryRuleOfTheReaderIsTheSynthesizers)
{
    SynthJudge synth;
    for (const Rule& rule : rules()) {
        SCOPED_TRACE(rule.what);
        const MidiReading check = readMidiFile(rule.file);
        // Both expectations are about the check alone and run for every rule, including those the
        // synthesizer is not asked about below. They do not stop the loop, so one run shows every
        // rule that is broken.
        EXPECT_EQ(check.ticks, rule.ticks) << check.problem;
        EXPECT_EQ(check.plays(), rule.ticks > 0) << check.problem;
        if (check.foreignChunk)
            continue; // the synthesizer's reader may not come back from these (see the check)
        EXPECT_EQ(disagreement(check, synth.judge(rule.file)), "");
    }
}

TEST(MidiAgreement, WholeCorpusAgreesWithTheSynthesizer)
{
    if (testData().empty() || !fs::is_directory(testData() / "midi"))
        GTEST_SKIP() << "KORDEVAN_TESTDATA is not set or absent";
    std::vector<fs::path> files;
    for (const char* dir : {"midi", "found"})
        for (const auto& entry : fs::recursive_directory_iterator(testData() / dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    // Directory iteration has no defined order; sorting gives the judge the files, and the log the
    // differences, in the same order on every run.
    std::sort(files.begin(), files.end());

    SynthJudge synth;
    int playing = 0, refused = 0;
    // Differences are gathered and reported after the loop, so the summary line is printed first
    // and one bad file does not hide the rest.
    std::vector<std::string> differing;
    for (const fs::path& file : files) {
        const std::vector<unsigned char> bytes = readBytes(file);
        const MidiReading check = readMidiFile(bytes);
        // Every file of the corpus is known to come back from the reader,
        // foreign chunks or not.
        const std::string differs = disagreement(check, synth.judge(bytes));
        if (!differs.empty())
            differing.push_back(fs::relative(file, testData()).string() + ": " + differs);
        (check.plays() ? playing : refused) += 1;
    }
    std::printf("MIDI corpus: %zu files, %zu agree (%d play, %d refused)\n", files.size(),
                files.size() - differing.size(), playing, refused);
    for (const std::string& line : differing)
        ADD_FAILURE() << line;
    // The corpus holds plenty of both; a check that refused or accepted
    // everything would not get here unnoticed.
    EXPECT_GT(playing, 50);
    // Strictly more than 50, so at least 51 files on each side.
    EXPECT_GT(refused, 50);
}

// The channels on which the synthesizer's own player sends a note-on that
// sounds (a velocity above 0), the whole tune played at a thousand times its
// tempo; no soundfont is needed, as the events are only looked at.
std::bitset<16> channelsTheSynthesizerPlays(std::span<const unsigned char> bytes)
{
    // Made on the first call, then shared by all later ones and kept until the process ends, since
    // every synthesizer created here refers to it.
    static fluid_settings_t* settings = [] {
        fluid_settings_t* s = new_fluid_settings();
        // The player's clock then advances with the samples rendered, not with a system timer. The
        // loop below thus drives the tune as fast as it can render, and the outcome does not
        // depend on the machine's speed.
        fluid_settings_setstr(s, "player.timing-source", "sample");
        fluid_settings_setint(s, "synth.cpu-cores", 1);
        return s;
    }();
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    std::bitset<16> played;
    // The callback takes the place of the player's normal delivery to the synthesizer. It writes
    // into the local bitset through the data pointer, so the player must be deleted before that
    // goes out of scope.
    fluid_player_set_playback_callback(
        player,
        [](void* data, fluid_midi_event_t* event) {
            const int channel = fluid_midi_event_get_channel(event);
            // A note-on of velocity 0 is a note-off by the MIDI standard and does not count. The
            // channel is checked because bitset::set throws when the position is out of range, and
            // the caller here is a C library.
            if (fluid_midi_event_get_type(event) == 0x90 && fluid_midi_event_get_velocity(event) > 0 && channel >= 0
                && channel < 16)
                static_cast<std::bitset<16>*>(data)->set(std::size_t(channel));
            return FLUID_OK;
        },
        &played);
    // This tempo type multiplies the tune's own tempo, so tempo changes inside the file still
    // apply: a quarter of 0.5 s passes in 0.5 ms.
    fluid_player_set_tempo(player, FLUID_PLAYER_TEMPO_INTERNAL, 1000.0);
    fluid_player_add_mem(player, bytes.data(), bytes.size());
    fluid_player_play(player);
    // 1024 stereo frames, left and right interleaved: the left channel is written from index 0 and
    // the right from index 1, each in steps of 2. The sound itself is thrown away.
    std::vector<float> block(2048);
    // Starting the player only marks it as playing; rendering is what moves it on. The cap of
    // 100000 blocks makes the function return even for a tune that does not finish.
    for (int i = 0; i < 100000 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++i)
        fluid_synth_write_float(synth, 1024, block.data(), 0, 2, block.data(), 1, 2);
    // The player goes first, because it holds on to the synthesizer it was created with.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    return played;
}

// The channels a tune sounds on, by the check, are those the synthesizer's
// player plays notes on (all of them after a channel mode message): a music
// player may take the presets of the others away. Over small files, the
// game's tunes and the corpus.
TEST(MidiAgreement, SoundingChannelsAreTheSynthesizers)
{
    // The low half of a status byte is the channel counted from 0: 0x99 is channel 10, the drums,
    // and 0x95 is channel 6, so bits 9 and 5 are expected.
    const Bytes drumsAndFifth = {0x00, 0x99, 0x24, 0x64, 0x00, 0x95, 0x3c, 0x64,
                                 0x60, 0x89, 0x24, 0x00, 0x00, 0x85, 0x3c, 0x00};
    std::vector<std::pair<std::string, Bytes>> files = {
        {"one note on channel 1", header() + track(kNote + kEnd)},
        {"notes on the drum channel and channel 6", header() + track(drumsAndFifth + kEnd)},
        {"a note-on of velocity 0 is a note-off", header() + track(Bytes{0x00, 0x93, 0x3c, 0x00} + kNote + kEnd)},
        {"running status carries a note-on on",
         header() + track(Bytes{0x00, 0xc4, 0x05, 0x00, 0x94, 0x3c, 0x00, 0x00, 0x40, 0x64, 0x60, 0x40, 0x00} + kEnd)},
        {"running status carries into the next track", header(2) + track(Bytes{0x00, 0x92, 0x3c, 0x00} + kEnd)
                                                           + track(Bytes{0x00, 0x3e, 0x64, 0x60, 0x3e, 0x00} + kEnd)},
        {"only choices, no note", header() + track(Bytes{0x00, 0xc7, 0x05, 0x00, 0xb7, 0x07, 0x64} + kNote + kEnd)},
        {"a channel mode message", header() + track(Bytes{0x00, 0xb3, 0x7e, 0x01} + kNote + kEnd)},
    };
    // Both this folder and the corpus are optional: without them the test still runs over the
    // small files above instead of being skipped.
    if (const char* run = std::getenv("KORDEVAN_RUN_DIR"); run && *run && fs::is_directory(fs::path(run) / "system"))
        for (const auto& entry : fs::directory_iterator(fs::path(run) / "system"))
            if (entry.path().extension() == ".mid")
                files.emplace_back(entry.path().filename().string(), readBytes(entry.path()));
    if (!testData().empty() && fs::is_directory(testData() / "midi"))
        for (const char* dir : {"midi", "found"})
            for (const auto& entry : fs::recursive_directory_iterator(testData() / dir))
                if (entry.is_regular_file())
                    files.emplace_back(fs::relative(entry.path(), testData()).string(), readBytes(entry.path()));

    int compared = 0;
    for (const auto& [name, bytes] : files) {
        const MidiReading check = readMidiFile(bytes);
        if (!check.plays())
            continue; // never played
        SCOPED_TRACE(name);
        const std::bitset<16> played = channelsTheSynthesizerPlays(bytes);
        // After a channel mode message the check must report all sixteen channels, whatever was
        // heard. In the small file with 0xb3 0x7e only channel 1 has a note, so comparing with the
        // played set would fail there.
        if (check.channelModes)
            EXPECT_TRUE(check.soundingChannels.all());
        else
            EXPECT_EQ(check.soundingChannels, played);
        ++compared;
    }
    // Refused files are skipped above, so this floor keeps the test from passing with next to
    // nothing compared.
    EXPECT_GE(compared, 6);
}

TEST(MidiAgreement, SilentFilesAreRefusedAtOpenWithTheReason)
{
    if (testData().empty() || !fs::is_directory(testData() / "found/midi-silent"))
        GTEST_SKIP() << "KORDEVAN_TESTDATA is not set or absent";
    const fs::path soft = testData() / "midi/jazz-soft-test-midi-files/midi";
    // Each reason is a fragment looked for anywhere in the message, so the wording around it may
    // change, but the fragment itself must match to the letter.
    const std::pair<fs::path, const char*> silent[] = {
        {soft / "test-non-midi-track.mid", "nieznany blok „Junk” zamiast ścieżki 1"},
        {soft / "test-running-status-metaevent.mid", "urywa się w środku zdarzenia"},
        {soft / "test-running-status-sysex.mid", "urywa się w środku zdarzenia"},
        {testData() / "found/midi-silent/fuzz-2022e9fbb3b21bdcf264331a2875e28c507ed463.mid",
         "zdarzenie końca ścieżki z danymi"},
        {testData() / "found/midi-silent/fuzz-c74a5340c8fb50f7b92bcfdd2c7b980882960e9e.mid",
         "urywa się w środku zdarzenia"},
    };
    for (const auto& [file, reason] : silent) {
        // The try sits inside the loop, so a file that is wrongly accepted is recorded and the
        // next ones are still tested. An exception of another type is not caught and fails the
        // whole test.
        try {
            checkMidiFile(readBytes(file), file.string());
            ADD_FAILURE() << file << " accepted";
        } catch (const PlatformError& e) {
            const std::string message = e.what();
            // The message must quote the name exactly as it was passed as the second argument,
            // here the full path, as well as give the reason.
            EXPECT_NE(message.find("„" + file.string() + "” nie jest odtwarzalnym plikiem MIDI"), std::string::npos)
                << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
    }
}

} // namespace
