#include "carmodel/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/kn5_writer.h"

namespace korvane {
namespace {

using testing::box_indices;
using testing::box_vertices;
using testing::kn5_translation;
using testing::Kn5Point;
using testing::Kn5Writer;

constexpr float k_nan = std::numeric_limits<float>::quiet_NaN();

Kn5Model read(const std::string& bytes) {
    auto model = read_kn5_model(bytes);
    EXPECT_TRUE(model.has_value()) << (model ? "" : describe(model.error()));
    return model ? std::move(*model) : Kn5Model{};
}

// The four wheel dummies of a car 2.6 m between the axles, each holding one mesh, and
// the right name for each centre unless a test asks otherwise.
struct WheelSet {
    std::array<std::string, 4> dummy_names{"WHEEL_LF", "WHEEL_RF", "WHEEL_LR", "WHEEL_RR"};
    std::array<std::string, 4> mesh_names{"TYRE_LF", "TYRE_RF", "TYRE_LR", "TYRE_RR"};
    float lf_radius = 0.33f;
    float lf_width = 0.25f;
    bool lf_at_origin = false;  // so the radius and width come out exactly
};

// A tyre's extreme points around its own centre.
std::vector<Kn5Point> tyre_points(float radius, float width) {
    const float h = width / 2;
    return {{-h, radius, 0}, {h, -radius, 0}, {-h, 0, radius}, {h, 0, -radius}};
}

// A box body 1.8 × 1.1 × 4.4 m, its nose toward +z, and the wheels.
std::string box_car(const WheelSet& wheels = {}, std::size_t wheel_count = 4) {
    Kn5Writer w;
    w.no_textures_or_materials();
    w.dummy("ROOT", static_cast<std::uint32_t>(1 + wheel_count));
    w.mesh("BODY", 0, box_vertices({-0.9f, 0.1f, -2.2f}, {0.9f, 1.2f, 2.2f}), box_indices());
    const std::array<std::array<float, 3>, 4> places{{{0.8f, 0.33f, 1.3f}, {-0.8f, 0.33f, 1.3f},
                                                      {0.8f, 0.33f, -1.3f}, {-0.8f, 0.33f, -1.3f}}};
    for (std::size_t i = 0; i < wheel_count; ++i) {
        auto at = places[i];
        if (i == 0 && wheels.lf_at_origin) at = {0, 0, 0};
        w.dummy(wheels.dummy_names[i], 1, kn5_translation(at[0], at[1], at[2]));
        w.mesh(wheels.mesh_names[i], 0, i == 0 ? tyre_points(wheels.lf_radius, wheels.lf_width) : tyre_points(0.33f, 0.25f),
               {});
    }
    return w.bytes();
}

TEST(CarShapeBody, LeavesOutWheelsSuspensionTyresRimsBrakesDiscsAndMirrors) {
    struct Case {
        std::vector<std::string_view> path;
        bool body;
    };
    const std::vector<Case> cases{
        {{"CAR", "BODY"}, true},
        {{"CAR", "BODY_MIRROR_L"}, false},
        {{"CAR", "WHEEL_RF", "RIM_CHROME"}, false},
        {{"SUSP_LF"}, false},
        {{"TYRE_LR"}, false},
        {{"CAR", "GLASS_TIRE"}, false},
        {{"BRAKEDUCT"}, false},
        {{"FRONT_DISC"}, false},
        {{"TRIM"}, true},        // "RIM" only inside a word
        {{"CARBRAKE"}, true},    // neither at the start nor after "_"
        {{"wheel_lf"}, true},    // the patterns are capitals
        {{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.empty() ? "(empty)" : std::string(c.path.back()));
        EXPECT_EQ(is_body_path(c.path), c.body);
    }
}

TEST(CarShapeBody, TheLowestVertexSkipsNaN) {
    Kn5Mesh a;
    a.vertices = {{0, k_nan, 0}, {0, 0.4f, 0}};
    Kn5Mesh b;
    b.vertices = {{0, 0.2f, 0}, {0, k_nan, 0}};
    const std::vector<const Kn5Mesh*> both{&a, &b};
    EXPECT_EQ(lowest_vertex_y(both), 0.2f);
    EXPECT_EQ(lowest_vertex_y({}), std::numeric_limits<float>::max());
}

TEST(CarShapeOutline, ASingleSlotSpreadsThreeThenFiveEachWay) {
    ShapeBins bins = empty_bins();
    bins[60] = 0.8f;
    const std::vector<ShapePoint> outline = bins_to_outline(bins, -2.0f, 4.0f);
    ASSERT_EQ(outline.size(), 22u);
    for (std::size_t i = 0; i < 11; ++i) {
        const float z = -2.0f + static_cast<float>(55 + i) * 4.0f / 127.0f;
        EXPECT_FLOAT_EQ(outline[i][0], 0.8f);
        EXPECT_FLOAT_EQ(outline[i][1], z);
        // Back down the other side: mirrored, from the front to the rear.
        EXPECT_FLOAT_EQ(outline[21 - i][0], -0.8f);
        EXPECT_FLOAT_EQ(outline[21 - i][1], z);
    }
}

TEST(CarShapeOutline, TheMedianOfAnEvenCountIsTheUpperMiddleValue) {
    ShapeBins bins = empty_bins();
    bins[10] = 1.0f;
    bins[11] = 3.0f;
    const std::vector<ShapePoint> outline = bins_to_outline(bins, 0.0f, 1.27f);
    // Median slots 7 (1.0) and 8 … 14 (3.0); the mean spreads them over 5 … 16.
    ASSERT_EQ(outline.size(), 24u);
    EXPECT_FLOAT_EQ(outline[0][0], 1.0f);  // slot 5 sees only slot 7
    EXPECT_FLOAT_EQ(outline[7][0], 3.0f);  // slot 12 sees 10 … 14, all 3.0
    EXPECT_FLOAT_EQ(outline[0][1], 0.05f);
}

TEST(CarShapeOutline, AnEdgeSlotSpreadsOnlyInward) {
    ShapeBins bins = empty_bins();
    bins[127] = 0.5f;
    const std::vector<ShapePoint> outline = bins_to_outline(bins, 0.0f, 1.0f);
    ASSERT_EQ(outline.size(), 12u);  // slots 122 … 127
    EXPECT_FLOAT_EQ(outline[5][1], 1.0f);
    EXPECT_TRUE(bins_to_outline(empty_bins(), 0.0f, 1.0f).empty());
}

TEST(CarShapeChecks, AcceptOnlyACarsSizes) {
    CarShape good;
    ShapeBins bins = empty_bins();
    for (std::size_t k = 0; k < k_shape_bins; ++k) bins[k] = 0.9f;
    good.outline = bins_to_outline(bins, -2.2f, 4.4f);
    good.length_m = 4.4f;
    good.width_m = 1.8f;
    good.wheels.emplace();
    const std::array<ShapePoint, 4> centres{{{0.8f, 1.3f}, {-0.8f, 1.3f}, {0.8f, -1.3f}, {-0.8f, -1.3f}}};
    for (std::size_t i = 0; i < 4; ++i) (*good.wheels)[i].at = centres[i];
    ASSERT_TRUE(passes_shape_checks(good));

    struct Case {
        const char* what;
        std::function<void(CarShape&)> change;
        bool passes;
    };
    const auto outline_of = [](std::size_t slots) {
        ShapeBins b = empty_bins();
        for (std::size_t k = 0; k < slots; ++k) b[60 + k] = 0.9f;
        return b;
    };
    const std::vector<Case> cases{
        {"14 outline points", [&](CarShape& s) { s.outline.resize(14); }, false},
        {"16 outline points", [&](CarShape& s) { s.outline.resize(16); }, true},
        {"one filled slot gives 22 points", [&](CarShape& s) { s.outline = bins_to_outline(outline_of(1), 0, 4); }, true},
        {"length 2", [](CarShape& s) { s.length_m = 2.0f; }, true},
        {"length 1.99", [](CarShape& s) { s.length_m = 1.99f; }, false},
        {"length 7", [](CarShape& s) { s.length_m = 7.0f; }, false},
        {"length NaN", [](CarShape& s) { s.length_m = k_nan; }, false},
        {"width 1.2", [](CarShape& s) { s.width_m = 1.2f; }, true},
        {"width 2.6", [](CarShape& s) { s.width_m = 2.6f; }, false},
        {"width NaN", [](CarShape& s) { s.width_m = k_nan; }, false},
        {"wheelbase 1.6", [](CarShape& s) { (*s.wheels)[0].at[1] = 1.6f, (*s.wheels)[2].at[1] = 0.0f; }, true},
        {"wheelbase 1.59", [](CarShape& s) { (*s.wheels)[0].at[1] = 1.59f, (*s.wheels)[2].at[1] = 0.0f; }, false},
        {"wheelbase 4", [](CarShape& s) { (*s.wheels)[0].at[1] = 4.0f, (*s.wheels)[2].at[1] = 0.0f; }, false},
        {"wheelbase NaN", [](CarShape& s) { (*s.wheels)[0].at[1] = k_nan; }, false},
        {"no wheels, no wheelbase to check", [](CarShape& s) {
             s.wheels.reset();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarShape s = good;
        c.change(s);
        EXPECT_EQ(passes_shape_checks(s), c.passes);
    }
}

TEST(CarShapeFromModel, ABoxCarGivesItsOutlineSizesSectionsAndWheels) {
    const CarShape s = shape_from_model(read(box_car()), "car.kn5");
    EXPECT_EQ(s.source, "car.kn5");
    ASSERT_EQ(s.outline.size(), 256u);  // every slot filled
    EXPECT_FLOAT_EQ(s.outline.front()[1], -2.2f);
    EXPECT_FLOAT_EQ(s.outline[127][1], 2.2f);
    EXPECT_FLOAT_EQ(s.length_m, 4.4f);
    EXPECT_FLOAT_EQ(s.width_m, 1.8f);
    EXPECT_FLOAT_EQ(s.height_m, 1.1f);
    ASSERT_EQ(s.sections.size(), 3u);
    for (const auto& section : s.sections) EXPECT_FLOAT_EQ(section.front()[0], 0.9f);
    ASSERT_TRUE(s.wheels);
    EXPECT_FLOAT_EQ((*s.wheels)[2].at[0], 0.8f);
    EXPECT_FLOAT_EQ((*s.wheels)[2].at[1], -1.3f);
    ASSERT_TRUE((*s.wheels)[0].radius_m);
    EXPECT_NEAR(*(*s.wheels)[0].radius_m, 0.33f, 1e-6f);
    EXPECT_NEAR(*(*s.wheels)[0].width_m, 0.25f, 1e-6f);
    EXPECT_TRUE(passes_shape_checks(s));
}

TEST(CarShapeFromModel, TheSyntheticCarLeavesItsMirrorOutAndNarrowsTowardTheRoof) {
    const CarShape s = shape_from_model(read(testing::synthetic_car_kn5()), "car.kn5");
    EXPECT_TRUE(passes_shape_checks(s));
    EXPECT_NEAR(s.length_m, 4.4f, 1e-4f);
    EXPECT_NEAR(s.width_m, 1.9f, 0.05f);  // the mirror would make it 2.3
    ASSERT_EQ(s.sections.size(), 3u);
    const auto widest = [](const std::vector<ShapePoint>& points) {
        float w = 0;
        for (const ShapePoint& p : points) w = std::max(w, p[0]);
        return w;
    };
    EXPECT_GT(widest(s.sections[0]), widest(s.sections[2]));
    ASSERT_TRUE(s.wheels);
    EXPECT_GT((*s.wheels)[0].at[1], 0.0f);  // the front toward +z
}

TEST(CarShapeFromModel, ABodyWithoutTrianglesIsOutlinedFromItsVerticesWithoutSections) {
    Kn5Writer w;
    w.no_textures_or_materials().dummy("ROOT", 1);
    w.mesh("BODY", 0, box_vertices({-0.9f, 0.1f, -2.2f}, {0.9f, 1.2f, 2.2f}), {});
    const CarShape s = shape_from_model(read(w.bytes()), "car.kn5");
    // The vertices fill slots 0 and 127 only, each spread over eleven by smoothing.
    EXPECT_EQ(s.outline.size(), 2u * (6 + 6));
    EXPECT_TRUE(s.sections.empty());
    EXPECT_FLOAT_EQ(s.width_m, 1.8f);
}

TEST(CarShapeFromModel, BodiesThatCannotBeOutlinedGiveAnEmptyShape) {
    struct Case {
        const char* what;
        std::vector<Kn5Point> vertices;
    };
    const std::vector<Case> cases{
        {"seven body vertices", {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0, 0, 2}, {1, 0, 3}, {1, 1, 4}}},
        {"all but the lowest above the band",
         {{0, 0, 0}, {1, 2, 1}, {1, 2, 2}, {0, 2, 3}, {0, 3, 2}, {1, 3, 3}, {1, 2, 4}, {0, 4, 5}}},
        {"all NaN", std::vector<Kn5Point>(9, {k_nan, k_nan, k_nan})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kn5Writer w;
        w.no_textures_or_materials().mesh("BODY", 0, c.vertices, {0, 1, 2, 3, 4, 5});
        const CarShape s = shape_from_model(read(w.bytes()), "car.kn5");
        EXPECT_TRUE(s.outline.empty());
        EXPECT_TRUE(s.sections.empty());
        EXPECT_FALSE(s.wheels);
        EXPECT_EQ(s.length_m, 0.0f);
        EXPECT_EQ(s.width_m, 0.0f);
        EXPECT_FALSE(passes_shape_checks(s));
    }
}

TEST(CarShapeFromModel, NonFiniteVerticesLeaveTheShapeAsItWas) {
    Kn5Writer w;
    w.no_textures_or_materials().dummy("ROOT", 2);
    w.mesh("BODY", 0, box_vertices({-0.9f, 0.1f, -2.2f}, {0.9f, 1.2f, 2.2f}), box_indices());
    w.mesh("DAMAGED", 0, {{k_nan, 0.5f, 0}, {0.5f, 0.5f, k_nan}, {std::numeric_limits<float>::infinity(), 0.5f, 1}},
           {0, 1, 2});
    const CarShape s = shape_from_model(read(w.bytes()), "car.kn5");
    const CarShape clean = shape_from_model(read(box_car({}, 0)), "car.kn5");
    EXPECT_EQ(s.outline, clean.outline);
    EXPECT_EQ(s.sections, clean.sections);
    EXPECT_EQ(s.length_m, clean.length_m);
}

TEST(CarShapeWheels, FindTheirCentresAndMeshesByName) {
    struct Case {
        const char* what;
        std::function<void(WheelSet&)> change;
        bool wheels;
        bool lf_sized;
    };
    const std::vector<Case> cases{
        {"the plain names", [](WheelSet&) {}, true, true},
        {"a suspension dummy in place of a wheel", [](WheelSet& w) { w.dummy_names[3] = "SUSP_RR"; }, true, true},
        {"neither WHEEL_LR nor SUSP_LR", [](WheelSet& w) { w.dummy_names[2] = "HUB_LR"; }, false, false},
        // The centre is found whatever the case, its meshes only under the exact name.
        {"a lower-case dummy", [](WheelSet& w) { w.dummy_names[0] = "wheel_lf"; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WheelSet set;
        c.change(set);
        const CarShape s = shape_from_model(read(box_car(set)), "car.kn5");
        ASSERT_EQ(s.wheels.has_value(), c.wheels);
        if (!c.wheels) continue;
        EXPECT_FLOAT_EQ((*s.wheels)[0].at[0], 0.8f);
        EXPECT_EQ((*s.wheels)[0].radius_m.has_value(), c.lf_sized);
        EXPECT_EQ((*s.wheels)[0].width_m.has_value(), c.lf_sized);
    }
}

TEST(CarShapeWheels, KeepOnlyPlausibleRadiiAndWidths) {
    struct Case {
        float radius;
        float width;
        bool radius_kept;
        bool width_kept;
    };
    const std::vector<Case> cases{
        {0.2f, 0.1f, true, true},
        {0.6f, 0.6f, false, false},
        {0.19f, 0.09f, false, false},
        {0.59f, 0.59f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.radius) + " × " + ::testing::PrintToString(c.width));
        WheelSet set;
        set.lf_radius = c.radius;
        set.lf_width = c.width;
        set.lf_at_origin = true;
        const CarShape s = shape_from_model(read(box_car(set)), "car.kn5");
        ASSERT_TRUE(s.wheels);
        const Wheel& lf = (*s.wheels)[0];
        EXPECT_EQ(lf.radius_m.has_value(), c.radius_kept);
        EXPECT_EQ(lf.width_m.has_value(), c.width_kept);
        EXPECT_EQ(lf.radius_m.value_or(c.radius), c.radius);
        EXPECT_EQ(lf.width_m.value_or(c.width), c.width);
    }
}

TEST(CarShapeWheels, TyreMeshesAreMeasuredInPreferenceToTheRestOfTheWheel) {
    Kn5Writer w;
    w.no_textures_or_materials().dummy("ROOT", 5);
    w.mesh("BODY", 0, box_vertices({-0.9f, 0.1f, -2.2f}, {0.9f, 1.2f, 2.2f}), box_indices());
    w.dummy("WHEEL_LF", 2, kn5_translation(0.8f, 0.33f, 1.3f));
    w.mesh("BRAKE_CALIPER", 0, tyre_points(0.55f, 0.5f), {});
    w.mesh("TYRE_LF", 0, tyre_points(0.3f, 0.2f), {});
    for (const char* name : {"WHEEL_RF", "WHEEL_LR", "WHEEL_RR"}) w.dummy(name, 0);
    const CarShape s = shape_from_model(read(w.bytes()), "car.kn5");
    ASSERT_TRUE(s.wheels);
    EXPECT_NEAR(*(*s.wheels)[0].radius_m, 0.3f, 1e-6f);
    EXPECT_NEAR(*(*s.wheels)[0].width_m, 0.2f, 1e-6f);
    EXPECT_FALSE((*s.wheels)[1].radius_m);  // a wheel without meshes has no size
}

}  // namespace
}  // namespace korvane
