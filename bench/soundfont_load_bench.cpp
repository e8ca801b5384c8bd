// Loads the General MIDI soundfont as the audio output's start-up thread
// does (a holder synth of one voice, samples read only when chosen): whole,
// and cut down to the presets of the game's tunes (their reading included).
// Reads <run dir>/system from KORDEVAN_RUN_DIR or argv[1]. Run under
// heaptrack with --benchmark_filter=Whole (or Trimmed) for the heap of each.

#include "media/audio_output.h"
#include "media/soundfont_presets.h"
#include "media/trimmed_soundfont.h"

#include "bench_run_dir.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_tunes;
std::string g_font;

// One load into a fresh holder; counts the presets it holds.
int loadOnce(fluid_settings_t* settings, bool trimmed)
{
    fluid_synth_t* holder = new_fluid_synth(settings);
    kordevan::addSoundfontLoader(holder, settings);
    int presets = 0;
    {
        const kordevan::PresetSet keep = trimmed ? kordevan::presetsOfTunesIn(g_tunes) : kordevan::PresetSet();
        const kordevan::TrimmedSoundfont font(g_font, keep);
        const std::string name = trimmed ? font.name() : g_font;
        const int id = fluid_synth_sfload(holder, name.c_str(), 0);
        if (fluid_sfont_t* sfont = id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(holder, id)) {
            fluid_sfont_iteration_start(sfont);
            while (fluid_sfont_iteration_next(sfont))
                ++presets;
        }
        delete_fluid_synth(holder); // before the trimmed font it read
    }
    return presets;
}

void BM_SoundfontLoad(benchmark::State& state, bool trimmed)
{
    fluid_settings_t* settings = kordevan::AudioOutput::newHolderSettings();
    int presets = 0;
    for (auto _ : state)
        presets = loadOnce(settings, trimmed);
    state.counters["presets"] = presets;
    delete_fluid_settings(settings);
}
BENCHMARK_CAPTURE(BM_SoundfontLoad, Whole, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoundfontLoad, Trimmed, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string runDir = benchRunDir(argc, argv);
    g_font = kordevan::AudioOutput::installedSoundfont();
    g_tunes = runDir + "/system";
    if (runDir.empty() || g_font.empty() || kordevan::presetsOfTunesIn(g_tunes).count() == 0) {
        std::printf("skipped: no soundfont, or no tunes under %s (set KORDEVAN_RUN_DIR or pass the run folder)\n",
                    g_tunes.c_str());
        return 0;
    }
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
