// Decodes every picture the loading screen loads, in its order: 27 frame
// tiles (1024x768 layout only) and 61 unit, marker and pit pictures, 88
// loads of 14 files. Reads <run dir>/system from KORDEVAN_RUN_DIR or argv[1].

#include "media/picture_loader.h"

#include "bench_run_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* file;
    int count;
};

// Frame tiles, then units, markers and pits, with their repeat counts.
constexpr Row kLoads[] = {
    {"system\\tlo.jpg", 16},    {"system\\tlo1.jpg", 5},     {"system\\tlo2.jpg", 5},    {"system\\tlo1.jpg", 1},
    {"system\\jazda10.bmp", 3}, {"system\\kon.bmp", 3},      {"system\\Jazda11.bmp", 2}, {"system\\macko10.bmp", 3},
    {"system\\tatar1.bmp", 1},  {"system\\Krzyzak1.bmp", 3}, {"system\\Pik2.bmp", 4},    {"system\\Hexfill.bmp", 12},
    {"system\\Atak2.bmp", 2},   {"system\\atak2.bmp", 2},    {"system\\Atak2.bmp", 1},   {"system\\atak2.bmp", 1},
    {"system\\dol.bmp", 12},    {"system\\atak.bmp", 12},
};

std::string g_appDir;

void BM_LoadingScreenPictures(benchmark::State& state)
{
    int loads = 0;
    for (auto _ : state) {
        loads = 0;
        for (const Row& row : kLoads)
            for (int i = 0; i < row.count; ++i, ++loads)
                benchmark::DoNotOptimize(kordevan::loadPicture(g_appDir + row.file));
    }
    state.counters["loads"] = loads;
}
BENCHMARK(BM_LoadingScreenPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string runDir = benchRunDir(argc, argv);
    if (runDir.empty() || !std::filesystem::exists(std::filesystem::path(runDir) / "system" / "tlo.jpg")) {
        std::printf("skipped: no pictures under %s/system (set KORDEVAN_RUN_DIR or pass the run folder)\n",
                    runDir.c_str());
        return 0;
    }
    g_appDir = runDir + "/";
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
