#pragma once

#include "base/platform_error.h"
#include "media/soundfont_presets.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace kordevan {

// A tune file read and found playable.
struct TuneFile {
    std::vector<unsigned char> bytes;
    std::int64_t ticks = 0;           // its length, as the synthesizer counts it
    PresetSet presets;                // what it asks of the soundfont
    std::bitset<16> soundingChannels; // the channels it plays notes on
};

// What a music player's Open does before it touches the synthesizer: finds
// the file (separators and letter case as for every asset), reads it and
// checks that the synthesizer will play it. Throws PlatformError with a Polish
// message naming the file when it is missing, unreadable, too large to be a
// tune, or not a tune the synthesizer plays. Every music player of the game,
// real or recording, opens through here, so all fail on the same files.
TuneFile openTuneFile(const std::string& fileName);

// The error of Play or Stop on a player that has no open tune.
PlatformError noOpenTuneError();

} // namespace kordevan
