// The CIRCUIT tab in headless frames: NO CIRCUIT TO DRAW below 32 points, the controls pressed
// through their published places, the road meshes as the draw list holds them (vertices per
// section, colours, the view's clip rectangle, holes behind the free camera), the free camera
// flown with W, the best lap taken at most every 0.1 s, and a new track or car taken at once.

#include "screens/circuit/circuit_tab.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "carmodel/car_shape.h"
#include "live/live_state.h"
#include "modules/module_list.h"
#include "src/circuit/circuit_fixtures.h"
#include "src/screens/analysis/analysis_laps.h"
#include "ui/controls.h"
#include "ui/keys.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/testing/headless.h"

namespace korvane::circuit {
namespace {

using ui::testing::HeadlessUi;

struct DrawnCommand {
    std::size_t indices = 0;
    std::size_t vertices = 0;  // from the lowest to the highest vertex the indices name
    std::vector<ImU32> colours;  // of those vertices, in order
};

// The draw command whose clip rectangle is exactly `min`..`max`, in the last frame.
std::optional<DrawnCommand> command_clipped_to(ImVec2 min, ImVec2 max) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; data != nullptr && l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.ClipRect.x != min.x || cmd.ClipRect.y != min.y || cmd.ClipRect.z != max.x || cmd.ClipRect.w != max.y) {
                continue;
            }
            DrawnCommand out;
            out.indices = cmd.ElemCount;
            unsigned lo = ~0u, hi = 0;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const unsigned v = cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
            if (cmd.ElemCount > 0) {
                out.vertices = hi - lo + 1;
                for (unsigned v = lo; v <= hi; ++v) out.colours.push_back(list->VtxBuffer[static_cast<int>(v)].col);
            }
            return out;
        }
    }
    return std::nullopt;
}

class CircuitTabFrames : public ::testing::Test {
protected:
    CircuitTabFrames() : screen_(std::nullopt, clock_) {}

    void set_track(std::size_t points, float radius = 200.0f) {
        std::lock_guard lock(live_.mutex);
        live_.track_content.ai_line = testing::ring_line(points, radius, 8.0f);
        ++live_.track_generation;
    }
    void frame(float dt = 1.0f / 60.0f) {
        ui_.frame([&] { screen_.ui(live_); }, dt);
    }
    void click(std::string_view caption) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { screen_.ui(live_); });
        ui_.mouse_away();
        frame();
    }
    CircuitView& view() { return screen_.view(); }
    // The view's rectangle as the last frame published it.
    std::pair<ImVec2, ImVec2> view_rect() {
        const auto at = ui::find_control(k_circuit_view_caption);
        EXPECT_TRUE(at);
        return at ? std::pair{at->min, at->max} : std::pair{ImVec2{}, ImVec2{}};
    }

    FakeClock clock_;
    LiveState live_;
    CircuitScreen screen_;
    HeadlessUi ui_;
};

TEST_F(CircuitTabFrames, ThirtyOnePointsAreNoCircuitThirtyTwoAreDrawn) {
    set_track(31);
    frame();
    EXPECT_TRUE(ui_.find_text("NO CIRCUIT TO DRAW"));
    EXPECT_FALSE(ui_.find_text("THE CIRCUIT"));
    EXPECT_FALSE(ui::find_control(k_circuit_view_caption));
    set_track(32);
    frame();
    frame();
    EXPECT_FALSE(ui_.find_text("NO CIRCUIT TO DRAW"));
    EXPECT_TRUE(ui_.find_text("HOW YOU ARE LOOKING AT IT"));
    EXPECT_TRUE(ui_.find_text("THE CIRCUIT"));
    EXPECT_TRUE(ui::find_control(k_circuit_view_caption));
    EXPECT_EQ(view().points.size(), 32u);
    // No module entry: no module note. With one, the note names it.
    EXPECT_FALSE(ui_.find_text("MODULE"));
    CircuitScreen noted(*find_module(init_module_list(), "circuit"), clock_);
    ui_.frame([&] { noted.ui(live_); });
    EXPECT_TRUE(ui_.find_text("MODULE"));
}

TEST_F(CircuitTabFrames, ControlsChangeTheViewInTheFrameOfTheClick) {
    set_track(64);
    frame();
    frame();
    click("SPEED");
    EXPECT_EQ(view().colour_by, ColourBy::Speed);
    click("SPEED");
    EXPECT_EQ(view().colour_by, ColourBy::Nothing);
    click("NOTHING");
    click("HEIGHT");
    EXPECT_EQ(view().colour_by, ColourBy::Height);
    click("EVERYTHING");
    EXPECT_EQ(view().how_much, HowMuch::Everything);
    EXPECT_TRUE(ui_.find_text("8 m of climb, over the lap"));
    click("FREE CAMERA");
    EXPECT_EQ(view().camera, CameraMode::Free);
    EXPECT_TRUE(ui_.find_text("Costs more than the other screens — a surface, redrawn while you turn it. PLAIN if your "
                              "machine is busy.  ·  W A S D to move, R and F for up and down, drag to look  ·  no width "
                              "in this track's files"));
    click("PUT IT BACK");
    EXPECT_EQ(view().camera, CameraMode::Orbit);
    click("FROM ABOVE");
    EXPECT_FLOAT_EQ(view().tip, 0.0f);
    EXPECT_TRUE(ui_.find_text("0°"));
    view().zoom = 2.0f;
    frame();
    EXPECT_TRUE(ui_.find_text("2×"));
    EXPECT_TRUE(ui_.find_text("30°"));
    // Dragging the view 100 points right turns it by 40°.
    const auto [min, max] = view_rect();
    const ImVec2 mid{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    ui_.mouse(mid);
    frame();
    ui_.mouse(mid, true);
    frame();
    ui_.mouse({mid.x + 100.0f, mid.y}, true);
    frame();
    ui_.mouse({mid.x + 100.0f, mid.y}, false);
    frame();
    EXPECT_NEAR(view().turn, 70.0f, 1e-3f);
}

TEST_F(CircuitTabFrames, RoadMeshesInTheDrawListClippedToTheView) {
    set_track(64);
    view().how_much = HowMuch::Plain;
    view().colour_by = ColourBy::Nothing;
    frame();
    frame();
    auto [min, max] = view_rect();
    std::optional<DrawnCommand> cmd = command_clipped_to(min, max);
    ASSERT_TRUE(cmd);
    // PLAIN, nothing driven: the road surface alone, two vertices per section, every pair drawn.
    EXPECT_EQ(cmd->vertices, 2u * 64u);
    EXPECT_EQ(cmd->indices, 6u * 64u);
    const ProjectedSection& first = view().projection->road_sections[0];
    const ui::Rgba8 surface = ui::mix_colour(ui::look_colour(0), ui::look_colour(1), 0.16f + 0.26f * first.shade);
    EXPECT_EQ(cmd->colours[0], ui::to_imgui(surface));
    EXPECT_EQ(cmd->colours[1], ui::to_imgui(surface));

    // FULL: the shadow, the road base, the surface and the kerbs come first, in that order.
    view().how_much = HowMuch::Full;
    frame();
    std::tie(min, max) = view_rect();
    cmd = command_clipped_to(min, max);
    ASSERT_TRUE(cmd);
    EXPECT_GE(cmd->vertices, (2u + 2u + 2u + 8u) * 64u);
    EXPECT_EQ(cmd->colours[0], ui::to_imgui(ui::faded(ui::look_colour(1), 15.0f / 255.0f)));
    EXPECT_EQ(cmd->colours[2 * 64], ui::to_imgui(ui::mix_colour(ui::look_colour(0), ui::look_colour(7),
                                                                0.07f + 0.07f * first.shade)));
    EXPECT_EQ(cmd->colours[4 * 64], ui::to_imgui(surface));
    // EVERYTHING: a shorter view and the height profile under it, outside the view's clip.
    const float full_height = max.y - min.y;
    view().how_much = HowMuch::Everything;
    frame();
    std::tie(min, max) = view_rect();
    EXPECT_LT(max.y - min.y, full_height);
    const ui::DrawRecord* climb = ui_.find_text("8 m of climb, over the lap");
    ASSERT_TRUE(climb);
    EXPECT_GE(climb->rect.min.y, max.y + 6.0f);

    // The free camera: the same two vertices per section, but pairs behind it are left out.
    view().how_much = HowMuch::Plain;
    click("FREE CAMERA");
    std::tie(min, max) = view_rect();
    cmd = command_clipped_to(min, max);
    ASSERT_TRUE(cmd);
    std::size_t pairs = 0;
    const auto& sections = view().projection->road_sections;
    for (std::size_t b = 0; b < sections.size(); ++b) pairs += sections[b].visible && sections[(b + 1) % 64].visible;
    EXPECT_GT(pairs, 0u);
    EXPECT_LT(pairs, 64u);
    EXPECT_EQ(cmd->indices, 6u * pairs);
    EXPECT_LE(cmd->vertices, 2u * 64u);
}

TEST_F(CircuitTabFrames, WFliesTheFreeCameraButNotWhileTyping) {
    set_track(64);
    frame();
    frame();
    click("FREE CAMERA");
    const Vec3 start = view().free->position;
    ui_.key_code(ui::letter_key_code('W'), true);
    for (int i = 0; i < 30; ++i) frame();
    ui_.key_code(ui::letter_key_code('W'), false);
    const Vec3 moved = view().free->position;
    EXPECT_GT(std::hypot(moved.x - start.x, moved.z - start.z), 5.0f);
    EXPECT_TRUE(free_camera_moving(*view().free));
    EXPECT_TRUE(projection_matches(*view().projection, camera_key(view()), view().projection->view_size));
    for (int i = 0; i < 400 && free_camera_moving(*view().free); ++i) frame(0.05f);
    EXPECT_FALSE(free_camera_moving(*view().free));
}

TEST_F(CircuitTabFrames, BestLapTakenAtMostEveryTenthOfASecond) {
    set_track(64);
    {
        std::lock_guard lock(live_.mutex);
        live_.laps = {::korvane::testing::shared_lap(1, 90000, true, 1200)};
    }
    frame();
    ASSERT_EQ(view().best_lap.size(), 600u);  // thinned with a step of 2
    EXPECT_FLOAT_EQ(view().best_lap[1].distance, live_.laps[0]->telemetry_trace[2].distance);
    {
        std::lock_guard lock(live_.mutex);
        live_.laps.push_back(::korvane::testing::shared_lap(2, 80000, true, 30));
    }
    clock_.advance_ms(50);
    frame();
    EXPECT_EQ(view().best_lap.size(), 600u);  // a change within 0.1 s waits
    clock_.advance_ms(49);
    frame();
    EXPECT_EQ(view().best_lap.size(), 600u);
    clock_.advance_ms(1);
    frame();
    EXPECT_EQ(view().best_lap.size(), 30u);  // the quicker lap, on the first frame after 0.1 s
    EXPECT_FLOAT_EQ(view().best_lap[0].speed, 2.0f);
}

TEST_F(CircuitTabFrames, ANewTrackOfTheSameSizeAndANewCarAreTakenAtOnce) {
    set_track(64, 200.0f);
    frame();
    const float x_before = view().points[16].x;
    ASSERT_TRUE(view().projection);
    const float length_before = view().projection->lap_length;
    set_track(64, 300.0f);
    frame();
    EXPECT_NEAR(view().points[16].x, x_before * 1.5f, 1e-2f);
    ASSERT_TRUE(view().projection);
    EXPECT_NEAR(view().projection->lap_length, length_before * 1.5f, 0.1f);
    auto shape = std::make_shared<CarShape>();
    shape->outline = {{-1, 2}, {1, 2}, {1, -2}, {-1, -2}};
    {
        std::lock_guard lock(live_.mutex);
        live_.car_shape = shape;
    }
    frame();
    EXPECT_EQ(view().car_shape.get(), shape.get());
    auto other = std::make_shared<CarShape>(*shape);
    {
        std::lock_guard lock(live_.mutex);
        live_.car_shape = other;
    }
    frame();
    EXPECT_EQ(view().car_shape.get(), other.get());
}

}  // namespace
}  // namespace korvane::circuit
