// The plots of a demo lap in one real window, rendered by OpenGL and saved as a PNG under
// the build folder (screenshots/plots_demo_lap.png), with the pointer over the speed plot so
// the readout shows.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "telemetry/catalogue.h"
#include "telemetry/reading.h"
#include "telemetry/sample.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"
#include "ui/text.h"
#include "widgets/panel.h"
#include "widgets/playback.h"
#include "widgets/plot.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_small.h"
#include "widgets/rows.h"

namespace korvane::widgets {
namespace {

struct DemoLaps {
    std::vector<Sample> lap;
    std::vector<Sample> reference;
};

// The demo car's second and third laps (the first starts from the grid).
DemoLaps demo_laps() {
    DemoSource demo(build_demo_circuit(), 16);
    DemoLaps out;
    for (int i = 0; i < 200000; ++i) {
        Reading r = demo.next();
        int lap = r.session.completed_laps;
        if (lap == 1) out.reference.push_back(sample_from_reading(r));
        if (lap == 2) out.lap.push_back(sample_from_reading(r));
        if (lap >= 3) break;
    }
    return out;
}

float speed_of(const Sample& s) { return s.speed; }
float throttle_of(const Sample& s) { return s.gas * 100.0f; }
float brake_of(const Sample& s) { return s.brake * 100.0f; }
float lat_of(const Sample& s) { return s.lat_g; }
float slip_of(const Sample& s) { return s.slip_avg; }

struct Page {
    DemoLaps laps;
    std::vector<ChannelSeries> speed;
    std::vector<ChannelSeries> pedals;
    std::vector<ChannelSeries> grip;
    EngineCurves engine;
    std::vector<PlotPoint> g_points;
    std::vector<PlotPoint> doc_line;
    PlaybackState playback;
    std::optional<float> cursor;
    float lap_seconds = 0.0f;
    ImGuiID speed_id = 0;
    ImGuiID grip_id = 0;
};

Page make_page() {
    Page p;
    p.laps = demo_laps();
    p.speed = {{"km/h", " km/h", &speed_of, pack_series_colour(ui::look_accent()), Better::HigherIsBetter}};
    p.pedals = {{"throttle", " %", &throttle_of, pack_series_colour(ui::look_good()), Better::HigherIsBetter},
                {"brake", " %", &brake_of, pack_series_colour(ui::look_alarm()), Better::Neutral}};
    p.grip = {{"lateral g", " g", &lat_of, pack_series_colour(ui::look_accent()), Better::Neutral},
              {"slip", "", &slip_of, pack_series_colour(ui::look_warning()), Better::LowerIsBetter}};
    if (!p.laps.lap.empty()) p.lap_seconds = static_cast<float>(p.laps.lap.back().time_ms) / 1000.0f;

    // Where the lap was spent by engine speed, and a made-up engine's curves.
    p.engine.bands.assign(18, 0.0f);
    for (const Sample& s : p.laps.lap) {
        std::size_t bin = static_cast<std::size_t>(s.rpms / 500);
        if (bin < p.engine.bands.size()) p.engine.bands[bin] += 1.0f;
    }
    for (float v : p.engine.bands) p.engine.largest_band = std::max(p.engine.largest_band, v);
    for (double rpm = 1800; rpm <= 8500; rpm += 100) {
        double x = (rpm - 5200.0) / 3400.0;
        double nm = 560.0 - 180.0 * x * x;
        p.engine.torque.push_back({rpm, nm});
        p.engine.power.push_back({rpm, nm * rpm / 7120.0});
    }
    p.engine.band_top = 620.0f;
    p.engine.caption = "demo_gt3";
    p.engine.peak_power = PlotPoint{7600, 570};
    p.engine.peak_torque = PlotPoint{5200, 560};
    for (std::size_t i = 0; i < p.laps.lap.size(); i += 3) p.g_points.push_back({p.laps.lap[i].lat_g, p.laps.lap[i].lon_g});
    for (std::size_t i = 0; i < p.laps.lap.size(); i += 10) p.doc_line.push_back({p.laps.lap[i].distance, p.laps.lap[i].speed});
    p.playback.position = 0.62f;
    p.playback.speed = 2.0f;
    p.cursor = 0.62f;
    return p;
}

void draw_page(Page& p) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("plots", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    const std::vector<Sample>& lap = p.laps.lap;
    const std::vector<Sample>& ref = p.laps.reference;

    panel("speed", [&] {
        if (auto at = lap_channel_plot("SPEED", 250.0f, 0.0, 320.0, p.speed, lap, ref, p.cursor)) p.cursor = at;
        p.speed_id = ImGui::GetID("SPEED");
    });
    ui::add_space(8.0f);
    panel_pair(
        "plots-middle", "pedals",
        [&] {
            if (auto at = lap_channel_plot("PEDALS", 170.0f, 0.0, 100.0, p.pedals, lap, ref, p.cursor)) p.cursor = at;
        },
        "grip",
        [&] {
            lap_channel_plot("tel-grip", 170.0f, -3.0, 3.0, p.grip, lap, {}, std::nullopt);
            p.grip_id = ImGui::GetID("tel-grip");
        });
    ui::add_space(8.0f);
    panel("play the lap back", [&] { playback_bar(p.playback, p.lap_seconds, p.cursor); });
    ui::add_space(8.0f);
    panel_trio(
        "plots-bottom", "engine",
        [&] {
            PlotOptions o;
            o.height = 170.0f;
            o.include_x = PlotRange{0.0, 9000.0};
            o.include_y = PlotRange{0.0, 650.0};
            o.fit_x = o.fit_y = false;
            {
                Plot plot("engine-curves", o);
                engine_curves_body(plot, p.engine);
            }
            engine_curves_readout(p.engine.caption, p.engine.peak_power, p.engine.peak_torque);
        },
        "friction circle",
        [&] {
            PlotOptions o;
            o.height = 190.0f;
            o.width = 230.0f;  // about as wide as high, so the circle is round
            o.include_x = PlotRange{-2.5, 2.5};
            o.include_y = PlotRange{-2.5, 2.5};
            o.fit_x = o.fit_y = false;
            Plot plot("friction", o);
            friction_circle_body(plot, 2.0, p.g_points);
        },
        "your line", [&] { document_line_plot("speed", p.doc_line, ui::look_highlight()); });
    ImGui::End();
}

TEST(PlotWindow, DrawsTheDemoLapInARealWindow) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the plots_window test runs it under Xvfb)";
    Page page = make_page();
    ASSERT_GT(page.laps.lap.size(), 1000u);
    ASSERT_GT(page.laps.reference.size(), 1000u);

    ui::testing::GlWindow window(1400, 1000, "Korvane plots");
    ASSERT_TRUE(window.ok());

    // First the page as it opens, the pointer over the speed plot; then the speed plot
    // zoomed in at 40 % of the lap and the pointer over the grip plot (no reference).
    const int frames = 32;
    auto pointer_at = [](ImGuiID id, float fx, float fy) {
        std::optional<PlotViewInfo> info = plot_view_info(id);
        if (!info) return ImVec2(-FLT_MAX, -FLT_MAX);
        return ImVec2(info->area.min.x + fx * info->area.width(), info->area.min.y + fy * info->area.height());
    };
    const std::filesystem::path dir = std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots";
    for (int frame = 0; frame < frames; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.wait_seconds = 0.02;
        hooks.input = [&](ImGuiIO& io) {
            if (frame < 16) {
                io.MousePos = pointer_at(page.speed_id, 0.405f, 0.35f);
            } else if (frame == 16) {
                io.MousePos = pointer_at(page.speed_id, 0.4f, 0.5f);
                io.MouseWheel = 4.0f;
            } else {
                io.MousePos = pointer_at(page.grip_id, 0.62f, 0.3f);
            }
        };
        if (frame == 15) {
            hooks.rendered = [&] {
                std::filesystem::create_directories(dir);
                ASSERT_TRUE(window.save_png(dir / "plots_demo_lap.png"));
                // The speed line is there: many accent pixels.
                EXPECT_GT(window.accent_pixels(), 2000u);
            };
        }
        if (frame == frames - 1) {
            hooks.rendered = [&] {
                ASSERT_TRUE(window.save_png(dir / "plots_zoomed.png"));
                EXPECT_FALSE(plot_view_info(page.speed_id)->automatic);
            };
        }
        window.frame([&] { draw_page(page); }, hooks);
    }
}

}  // namespace
}  // namespace korvane::widgets
