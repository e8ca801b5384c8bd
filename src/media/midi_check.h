#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kordevan {

// Checks that `bytes` is a Standard MIDI File our synthesizer can play: an
// "MThd" header of at least 6 bytes with format 0-2, at least one track and a
// ticks-per-quarter division, then every announced "MTrk" chunk inside the
// file, each made of well-formed events up to its end-of-track event.
// Unknown chunks between tracks are skipped. Returns the length of the tune
// in ticks (the longest track). Throws PlatformError naming `name` otherwise.
std::int64_t checkMidiFile(const std::vector<unsigned char>& bytes, std::string_view name);

} // namespace kordevan
