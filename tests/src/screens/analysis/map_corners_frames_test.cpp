// MAP and CORNERS in headless frames: the map's view and its FIT button, a hover on the map
// moving the screen's cursor, and a corner click selecting it everywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "live/live_state.h"
#include "screens/analysis/analysis_screen.h"
#include "src/screens/analysis/analysis_laps.h"
#include "support/temp_folder.h"
#include "telemetry/corners.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using testing::TempFolder;
using ui::testing::HeadlessUi;

constexpr float k_radius = 200.0f;

// One lap round a circle of 200 m, with a right-hander at 0.2..0.3 and a left-hander at 0.6..0.7.
SharedLap round_lap(std::uint32_t number, std::int32_t corner_extra_ms) {
    LapData lap = testing::lap_data(number, 40000, true, 401);
    std::int32_t extra = 0;
    for (TelemetryPoint& p : lap.telemetry_trace) {
        const float a = 2.0f * std::numbers::pi_v<float> * p.distance;
        p.x = k_radius * std::sin(a);
        p.y = k_radius * (1.0f - std::cos(a));
        const bool right = p.distance >= 0.2f && p.distance <= 0.3f;
        const bool left = p.distance >= 0.6f && p.distance <= 0.7f;
        p.lat_g = right ? 1.5f : left ? -1.5f : 0.0f;
        p.speed = right || left ? 110.0f : 200.0f;
        p.gas = right || left ? 0.3f : 1.0f;
        if (right) extra += corner_extra_ms;
        p.time_ms += extra;
    }
    lap.lap_time_ms = lap.telemetry_trace.back().time_ms;
    lap.track_length_m = 2.0f * std::numbers::pi_v<float> * k_radius;
    return std::make_shared<const LapData>(std::move(lap));
}

class MapCornersFrames : public ::testing::Test {
protected:
    MapCornersFrames() : screen_(LapFolders{tmp_.path() / "saved", tmp_.path() / "sessions"}, clock_) {
        live_.newest = Reading{};
        // The newest lap lost time in the first corner against the best one.
        live_.laps = {round_lap(1, 0), round_lap(2, 20)};
        TelemetryPoint p;
        live_.samples.push(p);
    }
    void frame() {
        ui_.frame([&] { screen_.ui(live_); });
    }
    std::optional<ui::DrawnControl> control(std::string_view caption) { return ui::find_control(caption); }
    void click(std::string_view caption) {
        const std::optional<ui::DrawnControl> c = control(caption);
        ASSERT_TRUE(c.has_value()) << caption;
        ui_.click(c->centre(), [&] { screen_.ui(live_); });
    }

    TempFolder tmp_;
    FakeClock clock_;
    HeadlessUi ui_{ImVec2(1280, 900)};
    LiveState live_;
    AnalysisScreen screen_;
};

TEST_F(MapCornersFrames, FitShowsOnlyOnceTheViewMoved) {
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::Map));
    frame();
    frame();
    for (const char* t : {"TRACK", "AT THE CURSOR", "THE SHAPE OF THE LAP", "COLOUR BY"}) {
        EXPECT_NE(ui_.find_text(t), nullptr) << t;
    }
    EXPECT_FALSE(control("FIT").has_value());
    const std::optional<ui::DrawnControl> map = control("track map");
    ASSERT_TRUE(map.has_value());
    ui_.mouse(map->centre());
    ui_.wheel(2.0f);
    frame();
    frame();
    EXPECT_GT(screen_.choice().map_view.zoom, 1.0f);
    EXPECT_TRUE(control("FIT").has_value());
    click("FIT");
    frame();
    EXPECT_FALSE(control("FIT").has_value());
    EXPECT_FLOAT_EQ(screen_.choice().map_view.zoom, 1.0f);
    EXPECT_FLOAT_EQ(screen_.choice().map_view.pan_x, 0.0f);
}

TEST_F(MapCornersFrames, AHoverOnTheLineMovesTheCursor) {
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::Map));
    frame();
    frame();
    EXPECT_NE(ui_.find_text("hover the track, or any plot, to read the lap here"), nullptr);
    const std::optional<ui::DrawnControl> map = control("track map");
    ASSERT_TRUE(map.has_value());
    // No circuit: the lap sets the bounds, so the circle fills the region about its centre and
    // lap position 0.5, opposite the start, lies one radius below the centre.
    const float w = map->max.x - map->min.x, h = map->max.y - map->min.y;
    const float scale = std::min(0.92f * w, 0.9f * h) / (2.0f * k_radius);
    const ImVec2 centre = map->centre();
    ui_.mouse({centre.x + 3.0f, centre.y + k_radius * scale + 10.0f});  // 10 points off the line
    frame();
    ASSERT_TRUE(screen_.choice().cursor.has_value());
    EXPECT_NEAR(*screen_.choice().cursor, 0.5f, 0.01f);
    frame();
    EXPECT_NE(ui_.find_text("ROUND THE LAP"), nullptr);
    // Far from the line the cursor stays where it was.
    ui_.mouse(centre);
    frame();
    EXPECT_NEAR(*screen_.choice().cursor, 0.5f, 0.01f);
}

TEST_F(MapCornersFrames, TheSmallMapOfAllChannelsSharesTheViewAndMovesTheCursor) {
    screen_.choice().map_view.zoom = 1.05f;
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::AllChannels));
    frame();
    frame();
    for (const char* t : {"SPEED", "PEDALS", "STEERING AND SLIP", "G FORCES", "REVS", "TRACK"}) {
        EXPECT_NE(ui_.find_text(t), nullptr) << t;
    }
    const std::optional<ui::DrawnControl> map = control("track map");
    ASSERT_TRUE(map.has_value());
    EXPECT_FALSE(screen_.choice().cursor.has_value());
    // The view zoomed on MAP holds here too: the start, at the top of the circle, is 1.05 × further out.
    const float w = map->max.x - map->min.x, h = map->max.y - map->min.y;
    const float scale = std::min(0.92f * w, 0.9f * h) / (2.0f * k_radius) * 1.05f;
    const ImVec2 centre = map->centre();
    const float top = centre.y - k_radius * scale;
    ASSERT_GT(top, map->min.y);
    ui_.mouse({centre.x + 2.0f, top + 4.0f});
    frame();
    ASSERT_TRUE(screen_.choice().cursor.has_value());
    EXPECT_LT(std::min(*screen_.choice().cursor, 1.0f - *screen_.choice().cursor), 0.02f);
}

TEST_F(MapCornersFrames, ACornerClickSelectsItInEveryList) {
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::Corners));
    frame();
    frame();
    for (const char* t : {"WHERE THE TIME WENT", "EVERY CORNER, AGAINST THE REFERENCE", "WHAT THE CAR DID THROUGH EACH",
                          "THE LAP", "TO THE FIRST CORNER"}) {
        EXPECT_NE(ui_.find_text(t), nullptr) << t;
    }
    const std::vector<CornerFigures> corners = find_corners(live_.laps.back()->telemetry_trace);
    ASSERT_EQ(corners.size(), 2u);
    click("T2");  // in WHAT THE CAR DID THROUGH EACH
    frame();
    ASSERT_TRUE(screen_.choice().cursor.has_value());
    EXPECT_EQ(*screen_.choice().cursor, corners[1].apex);
    click("T1 →");  // the costly list's label (corner 1 lost time)
    frame();
    EXPECT_EQ(*screen_.choice().cursor, corners[0].apex);
}

TEST_F(MapCornersFrames, NoCornerYetOnTheLapBeingDriven) {
    screen_.choice().picked_lap.reset();
    screen_.choice().pick_settled = true;
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::Corners));
    frame();
    EXPECT_NE(ui_.find_text("CORNERS ON THIS LAP"), nullptr);
    EXPECT_EQ(ui_.find_text("WHERE THE TIME WENT"), nullptr);
}

}  // namespace
}  // namespace korvane
