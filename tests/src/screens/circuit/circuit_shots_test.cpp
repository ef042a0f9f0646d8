// The CIRCUIT tab on the demo circuit in a real window at 1280 × 800, saved under the build
// folder (screenshots/circuit_*.png) so they can be looked at: the orbit camera with
// EVERYTHING coloured by SPEED, FULL against the best lap turned the other way, and the free
// camera over the start straight.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>

#include "screens/circuit/circuit_tab.h"
#include "live/live_state.h"
#include "modules/module_list.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/screen_shots.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"

namespace korvane::circuit {
namespace {

TEST(CircuitShots, OrbitAndFreeCamera) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the window_shots test runs it under Xvfb)";
    ui::testing::GlWindow window(1280, 800, "Korvane circuit");
    ASSERT_TRUE(window.ok());
    LiveState live;
    testing::drive_demo_with_files(live, 2, 3500);  // two laps and most of a third
    CircuitScreen screen(*find_module(init_module_list(), "circuit"), steady_clock());
    auto draw = [&] {
        ui::apply_look_to_style(ImGui::GetStyle());
        screen.ui(live);
    };

    screen.view().how_much = HowMuch::Everything;
    screen.view().colour_by = ColourBy::Speed;
    testing::shoot_screen(window, draw, "circuit_orbit_everything_speed.png");
    EXPECT_FALSE(screen.view().best_lap.empty());
    EXPECT_GE(screen.view().points.size(), k_least_circuit_points);

    screen.view().how_much = HowMuch::Full;
    screen.view().colour_by = ColourBy::AgainstBest;
    screen.view().turn = 150.0f;
    screen.view().tip = 40.0f;
    testing::shoot_screen(window, draw, "circuit_orbit_full_against_best.png");

    toggle_free_camera(screen.view());
    screen.view().free->position.y += 25.0f;  // up over the road, looking down the straight
    screen.view().free->pitch = -12.0f;
    testing::shoot_screen(window, draw, "circuit_free_camera.png");
    EXPECT_EQ(screen.view().camera, CameraMode::Free);
}

}  // namespace
}  // namespace korvane::circuit
