/*
 * Works out which soundfont presets MIDI tunes can ask for, as a bitset over bank and program.
 * presetsAskedBy turns one tune's reading into such a set; presetsOfTunesIn gets the set of each
 * tune through openTuneFile and unites them. A set from every() carries a flag besides its full
 * bits, and a union keeps that flag.
 */
#include "media/soundfont_presets.h"

#include "base/platform_error.h"
#include "media/tune_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kordevan {
namespace {

constexpr int kDrumChannel = 9;

// Callers check the ranges first: bank 0 program 128 would give 128, the slot of bank 1 program 0.
std::size_t indexOf(int bank, int program) { return std::size_t(bank) * PresetSet::kPrograms + std::size_t(program); }

bool isTuneFile(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // The unsigned char parameter matters, as tolower is undefined for most negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".mid";
}

} // namespace

PresetSet PresetSet::every()
{
    PresetSet set;
    set.every_ = true;
    set.presets_.set();
    return set;
}

void PresetSet::add(int bank, int program)
{
    if (bank >= 0 && bank < kBanks && program >= 0 && program < kPrograms)
        presets_.set(indexOf(bank, program));
}

void PresetSet::add(const PresetSet& other)
{
    presets_ |= other.presets_;
    every_ = every_ || other.every_;
}

bool PresetSet::contains(int bank, int program) const
{
    return bank >= 0 && bank < kBanks && program >= 0 && program < kPrograms && presets_.test(indexOf(bank, program));
}

bool PresetSet::includes(const PresetSet& other) const
{
    // Full bits are not enough: the flag also stands for presets beyond the bitset's ranges, so
    // only a flagged set includes it.
    if (other.every_)
        return every_;
    return (other.presets_ & ~presets_).none();
}

PresetSet presetsAskedBy(const MidiReading& reading)
{
    if (reading.systemExclusive || reading.outOfRangeChoice)
        return PresetSet::every();
    PresetSet asked;
    for (int channel = 0; channel < int(reading.channels.size()); ++channel) {
        const ChannelChoices& choices = reading.channels[std::size_t(channel)];
        for (int program = 0; program < PresetSet::kPrograms; ++program) {
            // Program 0 passes unselected, as the channel starts on it. With program 5 and bank 8
            // chosen on channel 0, programs 0 and 5 are added, each in banks 0 and 8.
            if (program != 0 && !choices.programs.test(std::size_t(program)))
                continue;
            asked.add(0, program);
            for (int bank = 1; bank < 128; ++bank)
                if (choices.banks.test(std::size_t(bank)))
                    asked.add(bank, program);
            // The drum channel plays the drum bank whatever bank it selects.
            if (channel == kDrumChannel)
                asked.add(PresetSet::kDrumBank, program);
        }
    }
    asked.add(0, 0);
    asked.add(PresetSet::kDrumBank, 0);
    return asked;
}

PresetSet presetsOfTunesIn(const std::string& folder)
{
    PresetSet presets;
    bool found = false;
    std::error_code ec;
    // With the error code, a folder that cannot be opened ends the loop at once instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTuneFile(it->path()) || !it->is_regular_file(ec))
            continue;
        try {
            const PresetSet asked = openTuneFile(it->path().string()).presets;
            // A tune whose choices cannot be told gets the whole font when it
            // plays; it does not keep every preset in for the others.
            if (asked.isEvery())
                continue;
            presets.add(asked);
            found = true;
        } catch (const PlatformError&) {
            continue; // not a tune the synth plays: it asks for nothing
        }
    }
    return found ? presets : PresetSet();
}

} // namespace kordevan
