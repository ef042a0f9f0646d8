// One poll of the game: copying the three pages and turning them into a Reading.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "games/ac_reader.h"
#include "games/acc_reader.h"
#include "platform/named_mapping.h"

namespace {

using namespace korvane;

void put_wide(std::span<std::byte> page, std::size_t at, std::u16string_view text) {
    std::memcpy(page.data() + at, text.data(), text.size() * 2);
}

struct Pages {
    std::filesystem::path folder;
    platform::NamedMapping physics, graphics, statics;

    Pages(std::u16string_view version, std::size_t graphics_size) {
        folder = std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
        physics = std::move(*platform::create_named_mapping(folder, "acpmf_physics", 2048));
        graphics = std::move(*platform::create_named_mapping(folder, "acpmf_graphics", graphics_size));
        statics = std::move(*platform::create_named_mapping(folder, "acpmf_static", 2048));
        put_wide(statics.bytes(), 0, version);
        put_wide(statics.bytes(), 68, u"ks_mazda_mx5_cup");
        put_wide(statics.bytes(), 134, u"magione");
        put_wide(graphics.bytes(), 176, u"Semislicks (SM)");
    }
    ~Pages() {
        physics.close();
        graphics.close();
        statics.close();
        std::filesystem::remove_all(folder);
    }
};

void run(benchmark::State& state, std::unique_ptr<GameReader> reader, Pages& pages) {
    if (!reader->connect()) {
        state.SkipWithError("connect failed");
        return;
    }
    std::int32_t packet = 0;
    for (auto _ : state) {
        ++packet;
        std::memcpy(pages.physics.bytes().data(), &packet, 4);
        auto read = reader->read();
        benchmark::DoNotOptimize(read);
    }
}

void BM_ReadAssettoCorsa(benchmark::State& state) {
    Pages pages(u"1.7", 2048);
    run(state, games::make_ac_reader(pages.folder), pages);
}
BENCHMARK(BM_ReadAssettoCorsa);

void BM_ReadCompetizione(benchmark::State& state) {
    Pages pages(u"1.9", 2048);
    run(state, games::make_acc_reader(pages.folder), pages);
}
BENCHMARK(BM_ReadCompetizione);

}  // namespace
