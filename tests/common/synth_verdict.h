#pragma once

// What the synthesizer's own player does with a file: the judge the MIDI
// check must agree with. No sound device and no soundfont are needed: the
// player is rendered by hand, and its reader works the same without either.
//
// A file plays when, after Play and one rendered block (the player reads the
// file in its first block), the player is still playing (it read the file:
// a file it cannot read ends it there and then) and the tune it read lasts at
// least one tick (the player's total ticks). Its length in ticks is reported
// too, for comparison with the check's.

#include <fluidsynth.h>

#include <cstdint>
#include <span>

namespace kordevan::testing {

struct SynthVerdict {
    bool plays = false;
    bool read = false;      // the reader took the file
    std::int64_t ticks = 0; // the player's total ticks once the file is read
};

class SynthJudge {
public:
    SynthJudge()
    {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        synth_ = new_fluid_synth(settings_);
    }
    ~SynthJudge()
    {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    SynthJudge(const SynthJudge&) = delete;
    SynthJudge& operator=(const SynthJudge&) = delete;

    SynthVerdict judge(std::span<const unsigned char> bytes)
    {
        SynthVerdict verdict;
        fluid_player_t* player = new_fluid_player(synth_);
        if (!player)
            return verdict;
        if (fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK
            && fluid_player_play(player) == FLUID_OK) {
            float block[64 * 2];
            fluid_synth_write_float(synth_, 64, block, 0, 2, block, 1, 2);
            verdict.read = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
            verdict.ticks = verdict.read ? fluid_player_get_total_ticks(player) : 0;
            verdict.plays = verdict.read && verdict.ticks > 0;
        }
        fluid_player_stop(player);
        delete_fluid_player(player);
        fluid_synth_system_reset(synth_);
        return verdict;
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

} // namespace kordevan::testing
