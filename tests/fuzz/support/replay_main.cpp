// The plain build's side of a fuzz target: every seed and every kept regression input goes
// through the target once, so the suite (with and without the sanitizers) keeps each reader
// honest on what fuzzing found. "--write-seeds DIR" writes the seeds as files instead, the
// starting corpus of a fuzz run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_target.h"

namespace {

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(Replay, EverySeed) {
    const auto seeds = korvane::fuzz::seeds();
    EXPECT_FALSE(seeds.empty());
    korvane::fuzz::readers_reached().clear();
    for (const std::string& seed : seeds) run(seed);
    // A target of several readers gives each of them a seed.
    const std::vector<bool>& reached = korvane::fuzz::readers_reached();
    for (std::size_t reader = 0; reader < reached.size(); ++reader) {
        EXPECT_TRUE(reached[reader]) << "no seed reaches reader " << reader;
    }
}

TEST(Replay, EveryKeptRegression) {
    const std::filesystem::path folder = KORVANE_FUZZ_REGRESSIONS;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;  // none kept for this target yet
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        run(bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--write-seeds") {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        const auto seeds = korvane::fuzz::seeds();
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
        }
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
