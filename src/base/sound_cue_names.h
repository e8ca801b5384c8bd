#pragma once

// The game's sound cues and the names it stores them under, resolved against
// the working folder. The rules and the screens both name their cues here.

#include <array>
#include <cstddef>

namespace kordevan {

enum class Cue { Greeting, Start, Click, Cavalry, Infantry, Battle, Death };

struct CueRow {
    Cue cue;
    const char* storedName;
};

constexpr std::array<CueRow, 7> kCues{{
    {Cue::Greeting, "system\\wav\\rh25.wav"},     // the title screen comes up
    {Cue::Start, "system\\wav\\rh15.wav"},        // START, heard out before the resolution dialog
    {Cue::Click, "system\\wav\\klik.wav"},        // a unit that may still move is clicked
    {Cue::Cavalry, "system\\wav\\jazda.wav"},     // hoofbeats of a move
    {Cue::Infantry, "system\\wav\\piechota.wav"}, // footsteps of a move
    {Cue::Battle, "system\\wav\\walka.wav"},      // an attack marker is pressed
    {Cue::Death, "system\\wav\\smierc.wav"},      // a unit with no men left falls
}};

constexpr bool cuesInOrder()
{
    for (std::size_t i = 0; i < kCues.size(); ++i)
        if (static_cast<std::size_t>(kCues[i].cue) != i)
            return false;
    return true;
}
static_assert(cuesInOrder());

constexpr const char* storedName(Cue cue) { return kCues[static_cast<std::size_t>(cue)].storedName; }

} // namespace kordevan
