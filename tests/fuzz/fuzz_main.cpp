// One libFuzzer program: KORDEVAN_FUZZ_ENTRY names the entry point.

#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string wrong = kordevan::fuzz::KORDEVAN_FUZZ_ENTRY({data, size});
    if (!wrong.empty()) {
        std::fprintf(stderr, "finding: %s\n", wrong.c_str());
        std::abort();
    }
    return 0;
}
