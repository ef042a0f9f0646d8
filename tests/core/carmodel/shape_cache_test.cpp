#include "carmodel/shape_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

CarShape sample_shape() {
    CarShape s;
    s.outline = {{0.9f, -2.2f}, {0.1f, 2.2f}, {-0.1f, 2.2f}, {-0.9f, -2.2f}};
    s.sections = {{{0.8f, -2.0f}, {-0.8f, -2.0f}}};
    s.length_m = 4.4f;
    s.width_m = 1.8f;
    s.height_m = 1.1f;
    s.wheels.emplace();
    for (std::size_t i = 0; i < 4; ++i) (*s.wheels)[i].at = {i % 2 ? -0.8f : 0.8f, i < 2 ? 1.3f : -1.3f};
    (*s.wheels)[0].radius_m = 0.33f;
    (*s.wheels)[0].width_m = 0.25f;
    (*s.wheels)[3].width_m = 0.3f;
    s.source = "car.kn5";
    return s;
}

void expect_same(const CarShape& a, const CarShape& b) {
    EXPECT_EQ(a.outline, b.outline);
    EXPECT_EQ(a.sections, b.sections);
    EXPECT_EQ(a.length_m, b.length_m);
    EXPECT_EQ(a.width_m, b.width_m);
    EXPECT_EQ(a.height_m, b.height_m);
    ASSERT_EQ(a.wheels.has_value(), b.wheels.has_value());
    if (a.wheels)
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*a.wheels)[i].at, (*b.wheels)[i].at);
            EXPECT_EQ((*a.wheels)[i].radius_m, (*b.wheels)[i].radius_m);
            EXPECT_EQ((*a.wheels)[i].width_m, (*b.wheels)[i].width_m);
        }
    EXPECT_EQ(a.source, b.source);
}

TEST(ShapeCacheJson, WritesCompactTextThatReadsBackTheSameShape) {
    const ShapeCacheEntry entry{2, "/games/ac/content/cars/ks_car/car.kn5", 123456, 1700000000, sample_shape()};
    const std::string text = shape_cache_json(entry);
    EXPECT_TRUE(text.starts_with(R"({"format":2,"file":"/games/ac/content/cars/ks_car/car.kn5","bytes":123456,)"
                                 R"("modified":1700000000,"shape":{"outline":[[0.9,-2.2],)"))
        << text;
    EXPECT_NE(text.find(R"("wheels":[{"at":[0.8,1.3],"radius_m":0.33,"width_m":0.25},{"at":[-0.8,1.3],"radius_m":null)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    const auto back = read_shape_cache_json(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, 2u);
    EXPECT_EQ(back->file, entry.file);
    EXPECT_EQ(back->bytes, entry.bytes);
    EXPECT_EQ(back->modified, entry.modified);
    expect_same(back->shape, entry.shape);
}

TEST(ShapeCacheJson, ReadsTheArrayFormAndLeavesOutSectionsAndWheelsWhenAbsent) {
    const auto entry = read_shape_cache_json(
        R"([2, "/c/car.kn5", 10, 20, {"source": "car.kn5", "height_m": 1, "outline": [[1, 2]], "length_m": 4, "width_m": 2, "colour": "red"}])");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shape.outline, (std::vector<ShapePoint>{{1, 2}}));
    EXPECT_TRUE(entry->shape.sections.empty());
    EXPECT_FALSE(entry->shape.wheels);
    EXPECT_EQ(entry->shape.height_m, 1.0f);

    const auto shape_as_array = read_shape_cache_json(R"({"format":2,"file":"f","bytes":1,"modified":2,)"
                                                      R"("shape":[[[0,0]],[],4,2,1,null,"car.kn5"]})");
    ASSERT_TRUE(shape_as_array);
    EXPECT_EQ(shape_as_array->shape.source, "car.kn5");
}

TEST(ShapeCacheJson, RefusesFilesThatAreNotAWholeEntry) {
    const std::string shape = R"({"outline":[[1,2]],"length_m":4,"width_m":2,"height_m":1,"source":"s")";
    const auto entry = [](const std::string& shape_text) {
        return R"({"format":2,"file":"f","bytes":1,"modified":2,"shape":)" + shape_text + "}";
    };
    const std::string wheel = R"({"at":[1,2]})";
    const std::vector<std::pair<const char*, std::string>> cases{
        {"no source", entry(R"({"outline":[[1,2]],"length_m":4,"width_m":2,"height_m":1})")},
        {"no outline", entry(R"({"length_m":4,"width_m":2,"height_m":1,"source":"s"})")},
        {"a point of three numbers", entry(R"({"outline":[[1,2,3]],"length_m":4,"width_m":2,"height_m":1,"source":"s"})")},
        {"a point of one number", entry(R"({"outline":[[1]],"length_m":4,"width_m":2,"height_m":1,"source":"s"})")},
        {"three wheels", entry(shape + R"(,"wheels":[)" + wheel + "," + wheel + "," + wheel + "]}")},
        {"a wheel without its centre", entry(shape + R"(,"wheels":[{},)" + wheel + "," + wheel + "," + wheel + "]}")},
        {"a key given twice", entry(shape + R"(,"source":"t"})")},
        {"an unknown key given twice", entry(shape + R"(,"x":1,"x":2})")},
        {"a text for a number", entry(R"({"outline":[[1,"2"]],"length_m":4,"width_m":2,"height_m":1,"source":"s"})")},
        {"a null size", entry(R"({"outline":[[1,2]],"length_m":null,"width_m":2,"height_m":1,"source":"s"})")},
        {"no modified", R"({"format":2,"file":"f","bytes":1,"shape":)" + shape + "}}"},
        {"a negative size", R"({"format":2,"file":"f","bytes":-1,"modified":2,"shape":)" + shape + "}}"},
        {"a fractional second", R"({"format":2,"file":"f","bytes":1,"modified":2.5,"shape":)" + shape + "}}"},
        {"a short array", R"([2,"f",1,2])"},
        {"text after the entry", entry(shape + "}") + "x"},
        {"cut short", entry(shape + "}").substr(0, 40)},
        {"not UTF-8", entry(R"({"outline":[[1,2]],"length_m":4,"width_m":2,"height_m":1,"source":"\xFF"})")},
        {"a number", "2"},
        {"empty", ""},
    };
    ASSERT_TRUE(read_shape_cache_json(entry(shape + "}")));
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(read_shape_cache_json(text)) << text;
    }
}

TEST(ShapeCacheJson, NamesTheFileAfterTheSanitisedCarId) {
    EXPECT_EQ(shape_cache_path("/data/car_shapes", "abc-1 x"), std::filesystem::path("/data/car_shapes/abc_1_x.json"));
}

}  // namespace
}  // namespace korvane
