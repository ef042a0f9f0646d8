// The sharing window's three tabs and the ON AIR layout in a real window at 1280 × 800,
// rendered by OpenGL and saved under the build folder (screenshots/sharing_*.png) so they
// can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "config/config_json.h"
#include "live/live_state.h"
#include "screens/sharing/sharing_window.h"
#include "ui/look.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

// The screens' look on the style, and a line standing for the screens behind the dialog.
void shoot(ui::testing::GlWindow& window, const std::function<void()>& draw, const std::string& name) {
    testing::shoot_screen(
        window,
        [&] {
            ui::apply_look_to_style(ImGui::GetStyle());
            ImGui::TextUnformatted("the screens behind the window");
            draw();
        },
        name);
}

// A copy that watches somebody, sends to a peer it found and hears two others.
void fill(LiveState& live) {
    live.lan.mode = LanMode::Both;
    live.lan.broadcast_to = "192.168.1.20:9001";
    live.lan.broadcast_name = "Ana";
    live.lan.receive_from = "0.0.0.0:9001";
    live.sender_status = SenderSending{"192.168.1.20:9001"};
    live.datagrams_sent = 1834;
    live.watch.listen_address = "0.0.0.0:9001";
    live.watch.from = "Bo";
    live.watch.frames_received = 5120;
    live.watch.frames_per_second = 30;
    live.watch.ms_behind = 3;
    live.watch.worst_ms = 41;
    live.watch.frames_lost = 2;
    Peer bo;
    bo.id = "1";
    bo.name = "Bo";
    bo.car = "ks_porsche_911_gt3_r";
    bo.track = "monza";
    bo.address = "192.168.1.20:9001";
    bo.role = lan::Role::Driving;
    Peer cy = bo;
    cy.id = "2";
    cy.name = "Cy";
    cy.car = "";
    cy.address = "192.168.1.31:0";
    cy.role = lan::Role::Idle;
    live.peers = {bo, cy};
}

TEST(SharingShots, TheThreeTabsAndOnAir) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the sharing_window test runs it under Xvfb)";
    ui::testing::GlWindow window(1280, 800, "Korvane sharing");
    ASSERT_TRUE(window.ok());
    LiveState live;
    fill(live);
    SharingWindowState state;
    open_sharing_window(state, {"192.168.1.4", "10.0.0.7"}, "Ana");
    const ConfigAccess no_file{[] { return std::expected<AppConfig, std::string>(default_config()); },
                               [](const AppConfig&) { return std::expected<void, std::string>(); }};
    const char* names[] = {"sharing_watch.png", "sharing_send.png", "sharing_how.png"};
    for (unsigned tab = 0; tab < 3; ++tab) {
        state.tab = tab;
        shoot(window, [&] { sharing_window(state, live, no_file); }, names[tab]);
        EXPECT_TRUE(state.open);
    }

    LiveState air;
    air.lan.mode = LanMode::OnAir;
    air.lan.broadcast_name = "Ana";
    air.lan.only_on_track = true;
    air.sender_status = SenderSending{"192.168.1.20:9001"};
    Reading r;
    r.fixed.car_model = "ks_porsche_911_gt3_r";
    r.fixed.track = "monza";
    r.car.speed_kmh = 212.4f;
    r.session.completed_laps = 7;
    air.newest = r;
    shoot(window, [&] { onair_layout(air); }, "sharing_onair.png");
}

}  // namespace
}  // namespace korvane
