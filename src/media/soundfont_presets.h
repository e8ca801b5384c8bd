#pragma once

#include "media/midi_check.h"

#include <bitset>
#include <cstddef>
#include <string>

namespace kordevan {

// Presets of a General MIDI soundfont, by bank (0 to 127, and 128 for the
// drum kits) and program.
class PresetSet {
public:
    static constexpr int kBanks = 129;
    static constexpr int kPrograms = 128;
    static constexpr int kDrumBank = 128;

    // Stands for every preset of any font: what a tune asks for when its
    // choices cannot be told from the file.
    static PresetSet every();

    void add(int bank, int program);
    void add(const PresetSet& other);
    bool contains(int bank, int program) const;
    // Whether every preset of `other` is in this set.
    bool includes(const PresetSet& other) const;
    bool isEvery() const { return every_; }
    std::size_t count() const { return presets_.count(); }

private:
    std::bitset<std::size_t(kBanks) * kPrograms> presets_;
    bool every_ = false;
};

// Every preset a synth may look up while it plays the tune read. A channel
// starts on bank 0 program 0, channel 10 on the drum kit 0, and takes any
// bank it selects with any program it changes to. Where the font lacks the
// preset asked for, the synth takes bank 0 with the same program, then bank 0
// program 0 (on channel 10: the drum kit of that program, then kit 0); those
// are in the set too. So a font cut down to a set that includes this one
// gives the tune exactly the presets the whole font gives it.
PresetSet presetsAskedBy(const MidiReading& reading);

// The presets that the tunes in `folder` (its *.mid files that play) ask
// for, with bank 0 program 0 and the drum kit 0 that every channel starts on.
// Empty when the folder holds no playable tune.
PresetSet presetsOfTunesIn(const std::string& folder);

} // namespace kordevan
