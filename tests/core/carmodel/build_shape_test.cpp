#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "carmodel/shape.h"
#include "support/file_times.h"
#include "support/kn5_writer.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::SyntheticCar;
using testing::synthetic_car_kn5;

// A car that passes the checks with wheels but too few vertices to be taken at once.
const SyntheticCar k_light{.stations = 16, .ring = 16};
const SyntheticCar k_no_wheels{.wheels = false};

std::string with_vertices(std::size_t total) {
    SyntheticCar c{.stations = 32, .ring = 32};
    const std::size_t base = read_kn5_model(synthetic_car_kn5(c))->vertex_count();
    c.extra_vertices = static_cast<std::uint32_t>(total - base);
    return synthetic_car_kn5(c);
}

// Trailing bytes past the node tree are never read, so they make a file of any size.
std::string padded(std::string model, std::size_t bytes) {
    model.resize(std::max(bytes, model.size()), '\0');
    return model;
}

class BuildShape : public ::testing::Test {
protected:
    fs::path car(std::string_view id) const { return tmp_.path() / "cars" / id; }
    fs::path shapes() const { return tmp_.path() / "car_shapes"; }
    fs::path put(std::string_view id, std::string_view name, std::string_view bytes) const {
        return tmp_.write(fs::path("cars") / id / name, bytes);
    }
    std::optional<CarShape> build(std::string_view id = "ks_car") const { return build_car_shape(id, car(id), shapes()); }
    std::optional<ShapeCacheEntry> cached(std::string_view id = "ks_car") const {
        return read_shape_cache_json(testing::read_file(shape_cache_path(shapes(), id)));
    }
    // Rewrites the cache entry, so a later build shows whether it was used.
    void change_cache(const std::function<void(ShapeCacheEntry&)>& change, std::string_view id = "ks_car") const {
        std::optional<ShapeCacheEntry> entry = cached(id);
        ASSERT_TRUE(entry);
        change(*entry);
        testing::write_file(shape_cache_path(shapes(), id), shape_cache_json(*entry));
    }

    testing::TempFolder tmp_;
};

TEST_F(BuildShape, ListsModelFilesByTheirExtensionOnlyAndTriesColliderLast) {
    put("ks_car", "car.KN5", padded(synthetic_car_kn5(), 300'000));
    put("ks_car", "Collider.kn5", "small");
    put("ks_car", "lod_b.kn5", "a little larger");
    put("ks_car", ".kn5", "no name before the dot");
    put("ks_car", "car.kn5.bak", "x");
    put("ks_car", "notes.txt", "x");
    fs::create_directories(car("ks_car") / "x.kn5");
    std::vector<ModelFile> files = list_model_files(car("ks_car"));
    order_model_files(files);
    std::vector<std::string> names;
    for (const ModelFile& f : files) names.push_back(f.path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"lod_b.kn5", "car.KN5", "Collider.kn5"}));
    EXPECT_EQ(files[1].bytes, 300'000u);
    EXPECT_TRUE(list_model_files(car("no_such_car")).empty());
}

TEST_F(BuildShape, ChoosesAmongTheCandidates) {
    struct File {
        const char* name;
        std::function<std::string()> bytes;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        std::optional<std::string> source;  // of the shape given
    };
    const auto detailed = [] { return synthetic_car_kn5(); };
    const auto light = [] { return synthetic_car_kn5(k_light); };
    const std::vector<Case> cases{
        {"the car before its collider, whatever their sizes",
         {{"car.KN5", [] { return padded(synthetic_car_kn5(), 900'000); }}, {"Collider.kn5", detailed}},
         "car.KN5"},
        {"a file past 4 MiB is never read; the smaller one's fallback is given",
         {{"a.kn5", [&] { return padded(light(), 3 << 20); }}, {"b.kn5", [&] { return padded(detailed(), 5 << 20); }}},
         "a.kn5"},
        {"1,999 vertices held back, 2,000 taken",
         {{"a.kn5", [] { return with_vertices(1999); }}, {"b.kn5", [] { return with_vertices(2000); }}},
         "b.kn5"},
        {"of two fallbacks the first tried",
         {{"b.kn5", light}, {"a.kn5", [&] { return padded(light(), 100'000); }}},
         "b.kn5"},
        {"a detailed car without wheels only as fallback",
         {{"a.kn5", [] { return synthetic_car_kn5(k_no_wheels); }}, {"b.kn5", [&] { return padded(detailed(), 200'000); }}},
         "b.kn5"},
        {"a detailed car without wheels when nothing better",
         {{"a.kn5", [] { return synthetic_car_kn5(k_no_wheels); }}},
         "a.kn5"},
        {"a broken file is passed over",
         {{"a.kn5", [] { return std::string("sc6969 broken"); }}, {"b.kn5", light}},
         "b.kn5"},
        {"a model too small for a car is passed over",
         {{"a.kn5", [] { return synthetic_car_kn5({.length_m = 1.5f, .wheelbase_m = 1.0f}); }},
          {"b.kn5", [&] { return padded(light(), 100'000); }}},
         "b.kn5"},
        {"nothing but broken files", {{"a.kn5", [] { return std::string("not a model"); }}}, std::nullopt},
        {"no model files", {{"car.ini", [] { return std::string("[CAR]"); }}}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "car_" + std::to_string(n++);
        for (const File& f : c.files) put(id, f.name, f.bytes());
        const std::optional<CarShape> shape = build(id);
        ASSERT_EQ(shape.has_value(), c.source.has_value());
        if (!shape) {
            EXPECT_FALSE(fs::exists(shape_cache_path(shapes(), id)));
            continue;
        }
        EXPECT_EQ(shape->source, *c.source);
        const std::optional<ShapeCacheEntry> entry = cached(id);
        ASSERT_TRUE(entry);
        EXPECT_EQ(fs::path(entry->file), car(id) / *c.source);
    }
    EXPECT_FALSE(build("no_such_car"));
}

TEST_F(BuildShape, ACacheEntryStandsInForTheModelWhileTheFileIsUnchanged) {
    const fs::path model = put("ks_car", "car.kn5", synthetic_car_kn5());
    ASSERT_TRUE(build());
    const std::optional<ShapeCacheEntry> entry = cached();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->format, 2u);
    EXPECT_EQ(entry->file, model.string());
    EXPECT_EQ(entry->bytes, fs::file_size(model));
    change_cache([](ShapeCacheEntry& e) { e.shape.source = "from the cache"; });
    const std::optional<CarShape> again = build();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->source, "from the cache");
}

TEST_F(BuildShape, AStaleOrForeignCacheEntryIsBuiltAgainAndReplaced) {
    using namespace std::chrono;
    struct Case {
        const char* what;
        std::function<void(const fs::path& model)> change_model;
        std::function<void(ShapeCacheEntry&)> change_entry;
    };
    const auto keep_model = [](const fs::path&) {};
    const auto keep_entry = [](ShapeCacheEntry&) {};
    const std::vector<Case> cases{
        {"the model grew", [](const fs::path& m) { testing::write_file(m, synthetic_car_kn5() + "more"); }, keep_entry},
        {"the model was touched a second later",
         [](const fs::path& m) { fs::last_write_time(m, fs::last_write_time(m) + seconds(1)); }, keep_entry},
        {"the recorded file is gone", keep_model,
         [](ShapeCacheEntry& e) { e.file = (fs::path(e.file).parent_path() / "gone.kn5").string(); }},
        {"an older format", keep_model, [](ShapeCacheEntry& e) { e.format = 1; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "car_" + std::to_string(n++);
        const fs::path model = put(id, "car.kn5", synthetic_car_kn5());
        ASSERT_TRUE(build(id));
        change_cache(
            [&](ShapeCacheEntry& e) {
                e.shape.source = "from the cache";
                c.change_entry(e);
            },
            id);
        c.change_model(model);
        const std::optional<CarShape> shape = build(id);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->source, "car.kn5");
        const std::optional<ShapeCacheEntry> entry = cached(id);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->format, 2u);
        EXPECT_EQ(entry->bytes, fs::file_size(model));
        EXPECT_EQ(entry->shape.source, "car.kn5");
    }
}

TEST_F(BuildShape, AnEntryForAFileInAnotherCarsFolderIsNotThisCarsShape) {
    // Both ids give the cache file abc_1_x.json.
    put("abc-1 x", "car.kn5", synthetic_car_kn5({.length_m = 4.4f}));
    put("abc_1_x", "car.kn5", synthetic_car_kn5({.length_m = 3.9f}));
    const std::optional<CarShape> a = build("abc-1 x");
    const std::optional<CarShape> b = build("abc_1_x");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length_m, 4.4f, 1e-3f);
    EXPECT_NEAR(b->length_m, 3.9f, 1e-3f);
    EXPECT_EQ(fs::path(cached("abc_1_x")->file).parent_path(), car("abc_1_x"));
    // An entry pointing into an old install's folder, stamps and all, is refused the same way.
    const fs::path elsewhere = tmp_.path() / "old_install" / "car.kn5";
    fs::create_directories(elsewhere.parent_path());
    fs::copy_file(car("abc_1_x") / "car.kn5", elsewhere);
    fs::last_write_time(elsewhere, fs::last_write_time(car("abc_1_x") / "car.kn5"));
    change_cache([&](ShapeCacheEntry& e) { e.file = elsewhere.string(), e.shape.source = "from the cache"; }, "abc_1_x");
    EXPECT_EQ(build("abc_1_x")->source, "car.kn5");
}

TEST_F(BuildShape, AModelDatedBefore1970IsNeverCached) {
    using namespace std::chrono;
    const fs::path model = put("ks_car", "car.kn5", synthetic_car_kn5());
    ASSERT_TRUE(testing::set_modified_time(model, sys_days{1969y / 7 / 20} + 0ns));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(build());
        EXPECT_FALSE(fs::exists(shape_cache_path(shapes(), "ks_car")));
    }
}

TEST_F(BuildShape, AShapeThatCannotBeCachedIsStillGiven) {
    put("ks_car", "car.kn5", synthetic_car_kn5());
    testing::write_file(shapes(), "a file where the folder should be");
    EXPECT_TRUE(build());
}

}  // namespace
}  // namespace korvane
