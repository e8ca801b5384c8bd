#pragma once

// The entry points of our fuzz targets, shared by the libFuzzer programs
// (built with clang) and by the test that replays every kept finding (built
// with the rest of the suite). Each returns an empty string when the input
// behaved, and otherwise what went wrong; a crash or a hang is a finding by
// itself.

#include <cstdint>
#include <span>
#include <string>

namespace kordevan::fuzz {

using Input = std::span<const std::uint8_t>;

std::string bmp(Input bytes);        // the picture decoder on a ".bmp"
std::string jpeg(Input bytes);       // the picture decoder on a ".jpg"
std::string midiCheck(Input bytes);  // the MIDI check alone
std::string midiPlayer(Input bytes); // the MIDI check against the synthesizer's player
std::string cue(Input bytes);        // the sound cue reader

struct Target {
    const char* name;
    std::string (*run)(Input);
};

inline constexpr Target kTargets[] = {
    {"bmp", &bmp}, {"jpeg", &jpeg}, {"midi_check", &midiCheck}, {"midi_player", &midiPlayer}, {"cue", &cue},
};

} // namespace kordevan::fuzz
