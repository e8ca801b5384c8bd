#pragma once

#include "media/soundfont_presets.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

using fluid_settings_t = struct _fluid_hashtable_t;
using fluid_synth_t = struct _fluid_synth_t;

namespace kordevan {

// The preset data of a SoundFont 2 file (the body of its "pdta" list, from
// its "phdr" chunk on) rebuilt to hold only the presets in `keep`, the
// instruments their zones use and the samples those use (with the samples
// they are linked to), each in its first order, every index renumbered and
// every terminal record in place. Empty when the data breaks a rule of the
// format that the rebuilding relies on, or when no preset is kept.
std::optional<std::vector<unsigned char>> trimPresetData(std::span<const unsigned char> presetData,
                                                         const PresetSet& keep);

// A General MIDI soundfont cut down to a set of presets for the synth, with
// no file written: FluidSynth opens it by name() through soundfontLoader(),
// which presents the real file with its preset data rebuilt by
// trimPresetData(), its sample data read from the real file. The font loads
// and sounds as the whole font does for every preset kept, and parses and
// holds far less. valid() is false (and name() empty) when the file is not a
// SoundFont 2 file laid out as the synth reads one, or cannot be trimmed.
//
// It must outlive every synth that loaded it: they read its samples again as
// their tunes choose instruments.
class TrimmedSoundfont {
public:
    TrimmedSoundfont(const std::string& path, const PresetSet& keep);
    ~TrimmedSoundfont();
    TrimmedSoundfont(const TrimmedSoundfont&) = delete;
    TrimmedSoundfont& operator=(const TrimmedSoundfont&) = delete;

    bool valid() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Gives `synth` (before it loads any font) a SoundFont 2 loader, tried before
// its own, that opens the fonts of every live TrimmedSoundfont by their names
// and any other name as a file. False when FluidSynth cannot make one.
bool addSoundfontLoader(fluid_synth_t* synth, fluid_settings_t* settings);

} // namespace kordevan
