// The library list of a Steam install, read at every car or track change: a real one of a
// handful of entries, and hostile ones of thousands (up to the file's size cap).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <fmt/format.h>

#include "games/steam_libraries.h"

namespace {

using namespace korvane;

struct SteamRoot {
    std::filesystem::path root;

    explicit SteamRoot(int entries) {
        root = std::filesystem::temp_directory_path() / fmt::format("korvane-bench-steam-{}", ::getpid());
        std::filesystem::create_directories(root / "steamapps");
        std::string vdf = "\"libraryfolders\"\n{\n";
        for (int i = 0; i < entries; ++i)
            vdf += fmt::format("\t\"{}\"\n\t{{\n\t\t\"path\"\t\t\"/mnt/library{}\"\n\t}}\n", i, i);
        vdf += "}\n";
        std::ofstream(root / "steamapps" / "libraryfolders.vdf") << vdf;
    }
    ~SteamRoot() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_SteamLibraries(benchmark::State& state) {
    SteamRoot tree(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto libraries = games::steam_libraries(tree.root);
        benchmark::DoNotOptimize(libraries);
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(tree.root / "steamapps" / "libraryfolders.vdf"));
}
// 20,000 entries fill most of the file's size cap.
BENCHMARK(BM_SteamLibraries)->Arg(4)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
