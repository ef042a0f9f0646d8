// The car's shape from a model file near the 4 MiB the builder reads at most: the read and the
// geometry in memory, the whole build from the car's folder when nothing is cached, and the
// build when the cache holds the shape.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "carmodel/shape.h"
#include "support/kn5_writer.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// About 74,000 vertices in two body meshes: 4.1 MB.
const std::string& big_model() {
    static const std::string bytes =
        testing::synthetic_car_kn5({.stations = 580, .ring = 128, .body_parts = 2});
    return bytes;
}

struct CarFolder {
    fs::path root;
    CarFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        fs::create_directories(car());
        std::ofstream(car() / "car.kn5", std::ios::binary) << big_model();
    }
    ~CarFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path car() const { return root / "cars" / "ks_bench"; }
    fs::path shapes() const { return root / "car_shapes"; }
};

void BM_ReadAndShapeA4MiBModel(benchmark::State& state) {
    const std::string& bytes = big_model();
    for (auto _ : state) {
        auto model = read_kn5_model(bytes);
        if (!model) state.SkipWithError("the model did not read");
        CarShape shape = shape_from_model(*model, "car.kn5");
        benchmark::DoNotOptimize(shape);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAndShapeA4MiBModel)->Unit(benchmark::kMillisecond);

void BM_BuildFromTheFolderWithoutACache(benchmark::State& state) {
    CarFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.shapes());
        state.ResumeTiming();
        auto shape = build_car_shape("ks_bench", folder.car(), folder.shapes());
        if (!shape) state.SkipWithError("no shape");
        benchmark::DoNotOptimize(shape);
    }
}
BENCHMARK(BM_BuildFromTheFolderWithoutACache)->Unit(benchmark::kMillisecond);

void BM_BuildFromTheCache(benchmark::State& state) {
    CarFolder folder;
    if (!build_car_shape("ks_bench", folder.car(), folder.shapes())) state.SkipWithError("no shape");
    for (auto _ : state) {
        auto shape = build_car_shape("ks_bench", folder.car(), folder.shapes());
        if (!shape) state.SkipWithError("no shape");
        benchmark::DoNotOptimize(shape);
    }
}
BENCHMARK(BM_BuildFromTheCache)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
