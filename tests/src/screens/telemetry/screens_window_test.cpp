// THE CAR (inside the DASHBOARD), NOW and OVER THE LAP in a real window on the demo source,
// rendered by OpenGL and saved under the build folder (screenshots/telemetry_*.png) so they
// can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "carmodel/shape.h"
#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/car/car_panel.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/telemetry/telemetry_screen.h"
#include "support/kn5_writer.h"
#include "support/temp_folder.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

// The demo into its second lap, about two thirds of the way round.
void drive_into_the_second_lap(LiveState& live) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    for (int i = 0; i < 40000; ++i) {
        const Reading r = demo.next();
        run_session_tick(loop, live, r);
        if (r.session.completed_laps >= 1 && r.session.track_position > 0.68f) break;
    }
}

void shoot(ui::testing::GlWindow& window, const std::function<void()>& screen, const std::string& name) {
    testing::shoot_screen(window, screen, name);
}

TEST(ScreensWindow, TheCarNowAndOverTheLapOnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the screens_window test runs it under Xvfb)";
    LiveState live;
    drive_into_the_second_lap(live);
    ASSERT_TRUE(live.newest);
    ASSERT_GE(live.newest->session.completed_laps, 1);

    ui::testing::GlWindow window(1400, 1000, "Korvane telemetry");
    ASSERT_TRUE(window.ok());
    DashboardScreen dashboard(default_config().alerts, car::car_panel_body);
    shoot(window, [&] { dashboard.ui(live); }, "telemetry_the_car.png");
    TelemetryScreen telemetry(default_config().alerts);
    shoot(window, [&] { telemetry.ui(live); }, "telemetry_now.png");
    telemetry.set_tab(1);
    shoot(window, [&] { telemetry.ui(live); }, "telemetry_over_the_lap.png");
    for (const char* name : {"telemetry_the_car.png", "telemetry_now.png", "telemetry_over_the_lap.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

TEST(ScreensWindow, TheCarDrawnFromItsModel) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the screens_window test runs it under Xvfb)";
    testing::TempFolder tmp;
    const std::filesystem::path folder = tmp.path() / "cars" / "ks_synthetic";
    testing::write_file(folder / "ks_synthetic.kn5", testing::synthetic_car_kn5());
    std::optional<CarShape> shape = build_car_shape("ks_synthetic", folder, tmp.path() / "car_shapes");
    ASSERT_TRUE(shape);
    LiveState live;
    drive_into_the_second_lap(live);
    live.car_shape = std::make_shared<const CarShape>(std::move(*shape));

    ui::testing::GlWindow window(1400, 1000, "Korvane telemetry");
    ASSERT_TRUE(window.ok());
    DashboardScreen dashboard(default_config().alerts, car::car_panel_body);
    shoot(window, [&] { dashboard.ui(live); }, "telemetry_the_car_model.png");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / "telemetry_the_car_model.png"));
}

}  // namespace
}  // namespace korvane
