#include "circuit/map_geometry.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace korvane::circuit {
namespace {

Sample at(float distance, float x, float y) {
    Sample s;
    s.distance = distance;
    s.x = x;
    s.y = y;
    return s;
}

std::vector<const Sample*> all_of(const std::vector<Sample>& samples) {
    std::vector<const Sample*> out;
    for (const Sample& s : samples) out.push_back(&s);
    return out;
}

// One point per metre on screen.
MapProjection unit_projection() { return {1.0f, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

TEST(MapView, ZoomStaysInItsRangeAndKeepsThePointUnderThePointer) {
    struct Case {
        float zoom;
        float scroll;
        std::optional<Vec2> pointer;
        float zoom_after;
        float pan_x_after;
    };
    const Case cases[] = {
        {1.0f, -400.0f, Vec2{100.0f, 0.0f}, 1.0f, 0.0f},  // cannot go below 1
        {50.0f, 4000.0f, std::nullopt, 60.0f, 0.0f},      // nor above 60
        {1.0f, 0.1f, Vec2{100.0f, 0.0f}, 1.0f, 0.0f},     // too small a scroll does nothing
        {1.0f, 200.0f, Vec2{0.0f, 0.0f}, 1.5f, 0.0f},     // at the centre the pan stays
        {1.0f, 200.0f, Vec2{100.0f, 0.0f}, 1.5f, -50.0f},
        {2.0f, -200.0f, Vec2{100.0f, 0.0f}, 1.0f, 50.0f},  // the wheel zooms out too
    };
    for (const Case& c : cases) {
        MapView view{0.0f, 0.0f, c.zoom};
        zoom_map(view, c.scroll, c.pointer);
        EXPECT_FLOAT_EQ(view.zoom, c.zoom_after) << c.scroll;
        EXPECT_FLOAT_EQ(view.pan_x, c.pan_x_after) << c.scroll;
    }

    // The map point under the pointer stays put over several notches, with a pan already set.
    const MapBounds b{-500.0f, 500.0f, -300.0f, 300.0f};
    MapView view{30.0f, -12.0f, 1.0f};
    const Vec2 pointer{-140.0f, 80.0f};  // from the region's centre (region at 0,0, 800 × 600)
    auto map_point_under = [&] {
        const MapProjection p = map_projection(b, {0.0f, 0.0f}, 800.0f, 600.0f, view);
        return Vec2{(400.0f + pointer.x - p.centre.x) / p.scale + p.middle.x,
                    (300.0f + pointer.y - p.centre.y) / p.scale + p.middle.y};
    };
    const Vec2 before = map_point_under();
    for (int i = 0; i < 3; ++i) zoom_map(view, k_points_per_wheel_notch, pointer);
    const Vec2 after = map_point_under();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_TRUE(view.moved());
    fit_map(view);
    EXPECT_FALSE(view.moved());
    EXPECT_FALSE((MapView{0.0f, 0.0f, 1.0005f}.moved()));
    EXPECT_TRUE((MapView{0.0f, 0.5f, 1.0f}.moved()));
}

TEST(MapBounds, TheCircuitSetsThemFromNinePointsElseTheLap) {
    std::vector<MapXY> circuit(8, MapXY{0.0f, 0.0f});
    circuit[3] = {-100.0f, 400.0f};
    const std::vector<Sample> lap{at(0.0f, 5.0f, 6.0f), at(0.5f, 15.0f, -6.0f)};
    const MapBounds from_lap = map_bounds(circuit, lap);
    EXPECT_FLOAT_EQ(from_lap.xmin, 5.0f);
    EXPECT_FLOAT_EQ(from_lap.ymax, 6.0f);
    circuit.push_back({0.0f, 0.0f});
    const MapBounds from_circuit = map_bounds(circuit, lap);
    EXPECT_FLOAT_EQ(from_circuit.xmin, -100.0f);
    EXPECT_FLOAT_EQ(from_circuit.ymax, 400.0f);
}

TEST(MapProjection, FitsTheBoundsAndFollowsTheView) {
    const MapBounds b{0.0f, 1000.0f, 0.0f, 200.0f};
    // Width limits: 0.92 × 500 / 1000; height would allow 0.9 × 400 / 200.
    const MapProjection p = map_projection(b, {10.0f, 20.0f}, 500.0f, 400.0f, MapView{5.0f, -5.0f, 2.0f});
    EXPECT_FLOAT_EQ(p.scale, 0.46f * 2.0f);
    const Vec2 middle = p(500.0f, 100.0f);
    EXPECT_FLOAT_EQ(middle.x, 10.0f + 250.0f + 5.0f);
    EXPECT_FLOAT_EQ(middle.y, 20.0f + 200.0f - 5.0f);
    // A lap on one spot still gets a finite scale.
    EXPECT_TRUE(std::isfinite(map_projection(MapBounds{}, {}, 100.0f, 100.0f, MapView{}).scale));
}

TEST(ThinMapPoints, KeepsPointsOneAndAHalfApartAndTheLast) {
    struct Case {
        std::vector<Sample> samples;
        std::vector<std::size_t> kept;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        // 1.0 apart: 0, 2 (2.0 from 0), 4, and the last at 5 (its position differs).
        {{at(0.0f, 0, 0), at(0.1f, 1, 0), at(0.2f, 2, 0), at(0.3f, 3, 0), at(0.4f, 4, 0), at(0.5f, 5, 0)},
         {0, 2, 4, 5}},
        // Exactly 1.5 is far enough.
        {{at(0.0f, 0, 0), at(0.1f, 1.5f, 0), at(0.2f, 2.0f, 0)}, {0, 1, 2}},
        // The last shares the last kept one's position: not added.
        {{at(0.0f, 0, 0), at(0.1f, 3, 0), at(0.1f, 3.5f, 0)}, {0, 1}},
        // A NaN position always brings the last one in.
        {{at(0.0f, 0, 0), at(nan, 3, 0), at(nan, 3.5f, 0)}, {0, 1, 2}},
        {{at(0.0f, 0, 0), at(0.0f, 0, 0)}, {0, 1}},  // two or fewer are all kept
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<const Sample*> kept = thin_map_points(c.samples, unit_projection());
        std::vector<std::size_t> indices;
        for (const Sample* s : kept) indices.push_back(static_cast<std::size_t>(s - c.samples.data()));
        EXPECT_EQ(indices, c.kept);
    }
}

TEST(MapHover, NearestPointWithinEighteenPoints) {
    const std::vector<Vec2> points{{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 0.0f}};
    EXPECT_EQ(nearest_within_reach(points, {40.0f, 17.0f}), 1u);  // first of equals
    EXPECT_EQ(nearest_within_reach(points, {0.0f, 17.9f}), 0u);
    EXPECT_EQ(nearest_within_reach(points, {0.0f, -18.0f}), std::nullopt);
    EXPECT_EQ(nearest_within_reach(points, {20.0f, 20.0f}), std::nullopt);
    EXPECT_EQ(nearest_within_reach({}, {0.0f, 0.0f}), std::nullopt);

    const std::vector<Sample> lap{at(0.1f, 0, 0), at(0.3f, 0, 0), at(0.5f, 0, 0)};
    const std::vector<const Sample*> kept = all_of(lap);
    EXPECT_EQ(nearest_by_position(kept, 0.2f), 0u);  // equal gaps: the first
    EXPECT_EQ(nearest_by_position(kept, 0.9f), 2u);
}

const MapPalette k_palette{ui::rgb(0, 200, 80), ui::rgb(230, 40, 40), ui::rgb(0, 180, 255)};

TEST(LapLineColours, EachColouringWithItsQuantisedRamp) {
    std::vector<Sample> lap(3);
    lap[0].speed = 0.0f, lap[1].speed = 100.0f, lap[2].speed = 200.0f;
    lap[0].gas = 0.0f, lap[1].gas = 0.5f, lap[2].gas = 2.0f;
    lap[0].brake = 1.0f;
    lap[0].lat_g = -3.0f, lap[1].lat_g = 0.75f, lap[2].lat_g = 9.0f;
    for (std::size_t i = 0; i < lap.size(); ++i) lap[i].distance = static_cast<float>(i) * 0.1f;
    const std::vector<const Sample*> kept = all_of(lap);
    auto colours = [&](MapColour how, std::span<const Sample> reference = {}) {
        return lap_line_colours(kept, how, lap, reference, k_palette);
    };
    // Speed against the lap's fastest: blue, amber, red, each channel's low three bits cleared.
    EXPECT_EQ(colours(MapColour::Speed),
              (std::vector<ui::Rgba8>{ui::rgb(40, 88, 200), ui::rgb(248, 184, 40), ui::rgb(248, 64, 48)}));
    // Grip: |lat g| / 3, clamped at 1; 0.25 is halfway up the blue-to-amber half.
    EXPECT_EQ(colours(MapColour::Grip),
              (std::vector<ui::Rgba8>{ui::rgb(248, 64, 48), ui::rgb(144, 136, 120), ui::rgb(248, 64, 48)}));
    // Throttle from dark grey to the good colour, clamped.
    EXPECT_EQ(colours(MapColour::Throttle),
              (std::vector<ui::Rgba8>{ui::rgb(48, 48, 48), ui::rgb(24, 120, 64), ui::rgb(0, 200, 80)}));
    EXPECT_EQ(colours(MapColour::Brake)[0], ui::rgb(224, 40, 40));
    const std::vector<ui::Rgba8> plain(3, ui::rgb(0, 152, 216));  // accent × 0.85
    EXPECT_EQ(colours(MapColour::Plain), plain);
    EXPECT_EQ(colours(MapColour::Delta), plain);  // no reference
}

TEST(LapLineColours, DeltaShowsTimeGainedAndLostOverTheLastTwoPercent) {
    // The lap loses 40 ms per 0.01 after 0.5 and gains it back after 0.8, against a reference
    // at 1 s per 0.01.
    std::vector<Sample> ref, lap;
    std::int32_t lost = 0;
    for (int i = 0; i <= 100; ++i) {
        Sample s;
        s.distance = static_cast<float>(i) / 100.0f;
        s.time_ms = i * 1000;
        ref.push_back(s);
        if (i > 50 && i <= 60) lost += 40;
        if (i > 80 && i <= 90) lost -= 40;
        s.time_ms += lost;
        lap.push_back(s);
    }
    const std::vector<const Sample*> kept{&lap[1], &lap[30], &lap[55], &lap[85]};
    const std::vector<ui::Rgba8> c = lap_line_colours(kept, MapColour::Delta, lap, ref, k_palette);
    EXPECT_EQ(c[0], ui::rgb(88, 88, 88));  // before 0.02: no change, grey 90
    EXPECT_EQ(c[1], ui::rgb(88, 88, 88));
    EXPECT_EQ(c[2], ui::rgb(224, 40, 40));  // +80 ms over 0.02, the largest: the alarm colour
    EXPECT_EQ(c[3], ui::rgb(0, 200, 80));  // −80 ms: the good colour
}

TEST(MapKey, SpeedAndDeltaSayWhatTheirColoursMean) {
    std::vector<Sample> ref, lap;
    std::int32_t lost = 0;
    for (int i = 0; i <= 100; ++i) {
        Sample s;
        s.distance = static_cast<float>(i) / 100.0f;
        s.time_ms = i * 1000;
        s.speed = 80.0f + static_cast<float>(i % 50) * 3.0f;  // 227 km/h at the fastest
        ref.push_back(s);
        if (i > 50 && i <= 60) lost += 40;
        s.time_ms += lost;
        lap.push_back(s);
    }
    const std::vector<const Sample*> kept = all_of(lap);
    const std::optional<MapKey> speed = map_key(kept, MapColour::Speed, lap, ref, k_palette);
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->low, "0");
    EXPECT_EQ(speed->high, "227 km/h");
    const std::vector<ui::Rgba8> line = lap_line_colours(kept, MapColour::Speed, lap, ref, k_palette);
    EXPECT_EQ(speed->stops.back(), line[49]) << "the fastest point has the key's top colour";

    const std::optional<MapKey> delta = map_key(kept, MapColour::Delta, lap, ref, k_palette);
    ASSERT_TRUE(delta);
    EXPECT_EQ(delta->low, "−80 ms");
    EXPECT_EQ(delta->high, "+80 ms");
    EXPECT_EQ(delta->caption, "to the reference over each 2 % of the lap");
    EXPECT_EQ(delta->stops.front(), ui::rgb(0, 200, 80)) << "quicker: the good colour";
    EXPECT_EQ(delta->stops.back(), ui::rgb(224, 40, 40)) << "slower: the alarm colour";

    EXPECT_FALSE(map_key(kept, MapColour::Delta, lap, {}, k_palette)) << "no reference: the line is plain";
    EXPECT_FALSE(map_key(kept, MapColour::Plain, lap, ref, k_palette));
    EXPECT_FALSE(map_key({}, MapColour::Speed, lap, ref, k_palette));
}

TEST(ColourRuns, ASegmentTakesTheColourOfTheSampleItLeadsTo) {
    const ui::Rgba8 a = ui::rgb(8, 8, 8), b = ui::rgb(16, 16, 16);
    struct Case {
        std::vector<ui::Rgba8> colours;
        std::vector<std::array<std::size_t, 2>> runs;
    };
    const Case cases[] = {
        {{a, a, a, b, b, a}, {{0, 2}, {2, 4}, {4, 5}}},
        {{a, b, b}, {{0, 2}}},  // the first run of one point is not drawn
        {{a, a, b}, {{0, 1}, {1, 2}}},
        {{a}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<std::size_t, 2>> got;
        for (const ColourRun& r : colour_runs(c.colours)) got.push_back({r.first, r.last});
        EXPECT_EQ(got, c.runs);
    }
    EXPECT_EQ(colour_runs(std::vector<ui::Rgba8>{a, a, b, b})[1].colour, b);
}

TEST(CornerLabels, OneNumberingTheCornersOwnName) {
    const std::vector<TrackSection> sections{{"Parabolica", 0.95f, 0.05f}, {"Curva Grande", 0.2f, 0.4f}};
    EXPECT_TRUE(section_holds(sections[0], 0.97f));
    EXPECT_TRUE(section_holds(sections[0], 0.02f));
    EXPECT_FALSE(section_holds(sections[0], 0.5f));
    EXPECT_TRUE(section_holds(sections[1], 0.4f));
    std::vector<CornerFigures> corners(3);
    corners[0].number = 1, corners[0].name = "Parabolica", corners[0].track_turn = true;
    corners[1].number = 2, corners[1].name = "T2";
    corners[2].number = 3;  // a corner made by hand, without a name
    const std::vector<CornerLabel> labels = corner_labels(corners, sections);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "Parabolica");  // no second number beside the track's name
    EXPECT_TRUE(labels[0].named);
    EXPECT_EQ(labels[1].text, "T2");
    EXPECT_FALSE(labels[1].named);
    EXPECT_EQ(labels[2].text, "T3");
}

TEST(BrakingOnsets, WhereBrakingAboveAFewPercentBegins) {
    std::vector<Sample> lap(6);
    const float brake[] = {0.5f, 0.5f, 0.08f, 0.09f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < lap.size(); ++i) lap[i].brake = brake[i];
    EXPECT_EQ(braking_onsets(all_of(lap)), (std::vector<std::size_t>{0, 3, 5}));
}

TEST(CarMarker, OutlineOnlyWhenLongEnoughElseTheArrow) {
    EXPECT_FALSE(car_outline_fits(4.5f, 3.0f, 20));  // 13.5 points
    EXPECT_TRUE(car_outline_fits(4.5f, 4.0f, 20));   // 18 points
    EXPECT_FALSE(car_outline_fits(4.5f, 4.0f, 8));
    // Heading 0 travels down the screen (+y): the arrow's tip 7 points ahead, its tail 3.15 behind.
    const std::array<Vec2, 4> arrow = arrow_polygon({100.0f, 100.0f}, 0.0f);
    EXPECT_FLOAT_EQ(arrow[0].y, 107.0f);
    EXPECT_FLOAT_EQ(arrow[2].y, 96.85f);
    EXPECT_FLOAT_EQ(arrow[1].x, 100.0f + 7.0f * 0.72f);
    const std::array<Vec2, 4> east = arrow_polygon({0.0f, 0.0f}, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(east[0].x, 7.0f, 1e-5f);
    EXPECT_NEAR(east[0].y, 0.0f, 1e-5f);
    // The model's nose (+y) points along the heading too.
    const Vec2 nose = place_outline_point({0.0f, 2.0f}, {0.0f, 0.0f}, 4.0f, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(nose.x, 8.0f, 1e-5f);
    EXPECT_NEAR(nose.y, 0.0f, 1e-5f);
}

TEST(MapHeading, FromFourSamplesBackOrTheFirst) {
    std::vector<Sample> lap;
    for (int i = 0; i < 6; ++i) lap.push_back(at(0.0f, static_cast<float>(i), 0.0f));
    EXPECT_NEAR(*map_heading(lap), std::numbers::pi_v<float> / 2.0f, 1e-6f);
    lap[1].x = 100.0f;  // four before the newest: now moving toward −x
    EXPECT_NEAR(*map_heading(lap), -std::numbers::pi_v<float> / 2.0f, 1e-6f);
    const std::vector<Sample> short_lap{at(0, 0, 0), at(0, 0, 0.1f)};
    EXPECT_EQ(map_heading(short_lap), std::nullopt);  // 0.1 m is not enough
    const std::vector<Sample> moved{at(0, 0, 0), at(0, 0, 0.2f)};
    EXPECT_NEAR(*map_heading(moved), 0.0f, 1e-6f);
    EXPECT_EQ(map_heading({}), std::nullopt);
}

TEST(ScaleBar, ARoundLengthNearAFifthOfTheWidth) {
    struct Case {
        float width;
        float scale;
        float metres;
        const char* text;
    };
    const Case cases[] = {
        {300.0f, 1.0f, 50.0f, "50 m"},      // 66 m fit
        {1000.0f, 0.1f, 2000.0f, "2 km"},   // 2200 m fit
        {1000.0f, 0.2f, 1000.0f, "1 km"},
        {300.0f, 100.0f, 1.0f, "1 m"},      // 0.66 m fit
        {900.0f, 1.0f, 100.0f, "100 m"},    // 198 m
    };
    for (const Case& c : cases) {
        const std::optional<ScaleBar> bar = scale_bar(c.width, c.scale);
        ASSERT_TRUE(bar.has_value());
        EXPECT_FLOAT_EQ(bar->metres, c.metres);
        EXPECT_FLOAT_EQ(bar->length, c.metres * c.scale);
        EXPECT_EQ(bar->text, c.text);
    }
    EXPECT_EQ(scale_bar(300.0f, 0.0f), std::nullopt);
}

}  // namespace
}  // namespace korvane::circuit
