// A cached car shape file in the data folder: read or refused; what is read writes and reads
// back.

#include "carmodel/kn5.h"
#include "carmodel/shape.h"
#include "carmodel/shape_cache.h"
#include "fuzz/support/fuzz_target.h"
#include "support/kn5_writer.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::testing::SyntheticCar small;
    small.stations = 8;
    small.ring = 8;
    const auto model = korvane::read_kn5_model(korvane::testing::synthetic_car_kn5(small));
    korvane::ShapeCacheEntry entry;
    entry.file = "/games/ac/content/cars/demo/demo.kn5";
    entry.bytes = 123456;
    entry.modified = 1735000000;
    if (model) entry.shape = korvane::shape_from_model(*model, entry.file);
    return {korvane::shape_cache_json(entry), korvane::shape_cache_json(korvane::ShapeCacheEntry{})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entry = korvane::read_shape_cache_json(korvane::fuzz::as_text(data, size));
    if (!entry) return 0;
    if (!korvane::read_shape_cache_json(korvane::shape_cache_json(*entry)))
        korvane::fuzz::fail("a cached shape it read does not read back");
    return 0;
}
