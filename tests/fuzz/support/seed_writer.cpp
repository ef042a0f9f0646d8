// The fuzz build's side: with KORVANE_FUZZ_SEED_DIR set, the target writes its seeds into that
// folder before libFuzzer starts, so a run begins from inputs of the right shape.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("KORVANE_FUZZ_SEED_DIR");
    if (dir == nullptr || *dir == '\0') return 0;
    const std::filesystem::path folder = dir;
    std::filesystem::create_directories(folder);
    const auto seeds = korvane::fuzz::seeds();
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
    return 0;
}
