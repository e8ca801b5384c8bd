#pragma once

#include <cstdlib>
#include <string>

// The game's folder a benchmark reads its files from: its first argument
// (once Google Benchmark has taken out its own flags), or else
// KORDEVAN_RUN_DIR; empty when neither names one.
inline std::string benchRunDir(int argc, char** argv)
{
    if (argc > 1 && *argv[1])
        return argv[1];
    const char* env = std::getenv("KORDEVAN_RUN_DIR");
    return env ? env : "";
}
