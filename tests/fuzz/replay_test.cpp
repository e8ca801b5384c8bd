// Every input our fuzzing ever found crashing, hanging or disagreeing is kept
// under regressions/TARGET/ and goes through the same entry point here.

#include "fuzz_targets.h"

#include "../common/sdl_allocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The fuzzers run with a limit of 512 MB on any one allocation; SDL is held
// to the same here (it allocates what a sound file claims).
constexpr std::size_t kAllocationLimit = std::size_t(512) << 20;

TEST(FuzzFindings, EveryKeptFindingBehaves)
{
    const fs::path root = fs::path(KORDEVAN_FUZZ_REGRESSIONS);
    ASSERT_TRUE(fs::is_directory(root)) << root;
    for (const kordevan::fuzz::Target& target : kordevan::fuzz::kTargets) {
        const fs::path dir = root / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            kordevan::testing::SdlAllocations sdl(kAllocationLimit);
            EXPECT_EQ(target.run(bytes), "") << file;
            EXPECT_LE(sdl.largest(), kAllocationLimit) << file;
        }
    }
}

} // namespace
