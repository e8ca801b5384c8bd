#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kordevan {

// The instruments a tune asks one MIDI channel for: every program it changes
// to and every bank it selects (the bank select's first byte), in any order.
struct ChannelChoices {
    std::bitset<128> programs;
    std::bitset<128> banks;
};

// What our synthesizer's player makes of a Standard MIDI File.
//
// The player reads a file only when it starts to play it, and a file it cannot
// read just ends it at once, in silence. So a music player must decide at
// Open, by reading the file the way the synthesizer will: a tune plays when
// the synthesizer's reader takes it whole and finds a tune that lasts at least
// one tick. The reading below follows FluidSynth 2.3's file reader rule for
// rule, including where it departs from the MIDI standard:
//  - the header chunk is 14 bytes whatever its length says (only the length's
//    low byte must be 6); its format byte is checked, the other one is not;
//  - the count of tracks is read as two signed bytes, so a count of 128 or
//    more reads as none at all (or as tens of thousands); at most 128 tracks
//    are kept;
//  - every chunk up to the last announced track must be "MTrk": the reader
//    cannot step over another chunk (it rereads the same chunk for ever);
//  - a track ends at its end-of-track event or at its declared length,
//    whichever comes first; its length may run past the end of the file once
//    the end-of-track event has been read;
//  - running status carries over meta and system exclusive events (so a data
//    byte after a meta event starts another meta event) and from one track to
//    the next;
//  - 0xF7 and the system common and real-time bytes end the reading, as do an
//    end-of-track event with data and a tempo, time signature, key signature
//    or SMPTE offset event of the wrong length;
//  - the delta time of an event that the player does not keep (names,
//    markers, signatures, empty system exclusive messages) moves on to the
//    next kept event, or is lost at the end of the track.
struct MidiReading {
    // Empty when the tune plays; otherwise why it does not, in Polish.
    std::string problem;
    // The tune's length in ticks, as the synthesizer counts it.
    std::int64_t ticks = 0;
    // Refused because another chunk stands where a track should: the
    // synthesizer's reader may never return on such a file.
    bool foreignChunk = false;
    // What the tune asks the soundfont for, as far as the file was read.
    std::array<ChannelChoices, 16> channels{};
    // A system exclusive message may change how a channel chooses its
    // instruments (a drum part, a reset), so it leaves them unknown.
    bool systemExclusive = false;
    // A program or bank number above 127, which no channel takes as given.
    bool outOfRangeChoice = false;
    // The channels that have a note-on of a velocity above 0: no other
    // channel ever sounds. All of them once the tune sends a channel mode
    // message (omni, mono or poly), which may change which channels play.
    std::bitset<16> soundingChannels;
    bool channelModes = false;

    bool plays() const { return problem.empty(); }
};

MidiReading readMidiFile(std::span<const unsigned char> bytes);

// Returns the tune's length in ticks; throws PlatformError naming `name` when
// the synthesizer would not play it.
std::int64_t checkMidiFile(std::span<const unsigned char> bytes, std::string_view name);
// The same for a file already read.
std::int64_t checkMidiFile(const MidiReading& reading, std::string_view name);

} // namespace kordevan
