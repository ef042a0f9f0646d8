// The sharing window and the ON AIR layout in headless frames: closing by the backdrop
// saves, Escape does not close, a failed save is shown once, the buttons act through the
// pointer, and ON AIR draws its title and panels.

#include <gtest/gtest.h>

#include <chrono>

#include "config/config_json.h"
#include "live/live_state.h"
#include "screens/sharing/sharing_window.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

struct FakeConfig {
    AppConfig stored = default_config();
    int loads = 0;
    int saves = 0;
    std::optional<std::string> save_error;
    ConfigAccess access() {
        return {[this]() -> std::expected<AppConfig, std::string> {
                    ++loads;
                    return stored;
                },
                [this](const AppConfig& c) -> std::expected<void, std::string> {
                    if (save_error) return std::unexpected(*save_error);
                    ++saves;
                    stored = c;
                    return {};
                }};
    }
};

ImVec2 centre(const ui::DrawRecord& r) {
    return ImVec2((r.rect.min.x + r.rect.max.x) * 0.5f, (r.rect.min.y + r.rect.max.y) * 0.5f);
}

struct WindowRig {
    HeadlessUi ui;
    LiveState live;
    SharingWindowState state;
    FakeConfig config;
    std::function<void()> draw = [this] { sharing_window(state, live, config.access()); };

    WindowRig() { open_sharing_window(state, {"192.168.1.4"}, "Ana"); }
    // An auto-sized popup measures itself in its first frame and shows from the second.
    void settle() {
        ui.frame(draw);
        ui.frame(draw);
    }
    void click_text(std::string_view text) {
        const ui::DrawRecord* r = ui.find_text(text);
        ASSERT_NE(r, nullptr) << text;
        ui.click(centre(*r), draw);
        ui.mouse_away();
        settle();  // a line that appeared grows the popup in the frame after
    }
};

TEST(SharingWindow, ABackdropClickClosesAndSavesEvenWithNothingChanged) {
    WindowRig rig;
    rig.settle();
    ASSERT_NE(rig.ui.find_text("STREAMING"), nullptr);
    EXPECT_NE(rig.ui.find_text("ON THIS NETWORK"), nullptr);
    EXPECT_NE(rig.ui.find_text("192.168.1.4:9001"), nullptr);
    rig.ui.click({4.0f, 4.0f}, rig.draw);
    EXPECT_FALSE(rig.state.open);
    EXPECT_EQ(rig.config.loads, 1);
    EXPECT_EQ(rig.config.saves, 1);
}

TEST(SharingWindow, EscapeDoesNotCloseIt) {
    WindowRig rig;
    rig.settle();
    rig.ui.key(ImGuiKey_Escape, true);
    rig.settle();
    rig.ui.key(ImGuiKey_Escape, false);
    rig.settle();
    EXPECT_TRUE(rig.state.open);
    EXPECT_NE(rig.ui.find_text("STREAMING"), nullptr);
    EXPECT_EQ(rig.config.saves, 0);
}

TEST(SharingWindow, AFailedSaveKeepsItOpenOnceWithTheReason) {
    WindowRig rig;
    rig.config.save_error = "the disk is full";
    rig.settle();
    rig.click_text("CLOSE");
    EXPECT_TRUE(rig.state.open);
    EXPECT_NE(rig.ui.find_text("config.json could not be saved: the disk is full"), nullptr);
    rig.click_text("CLOSE");
    EXPECT_FALSE(rig.state.open);
}

TEST(SharingWindow, ShareMySessionReachesTheLiveSettingsAtOnce) {
    WindowRig rig;
    rig.settle();
    EXPECT_EQ(rig.state.send_port, "9001");
    rig.click_text("SHARE MY SESSION");
    {
        std::lock_guard lock(rig.live.mutex);
        EXPECT_EQ(rig.live.lan.mode, LanMode::Share);
        EXPECT_EQ(rig.live.lan.broadcast_name, "Ana");
        EXPECT_EQ(rig.live.lan.receive_from, "0.0.0.0:9001");
    }
    EXPECT_NE(rig.ui.find_text("SHARING ✓"), nullptr);
    EXPECT_NE(rig.ui.find_text("sending is on and there is no address to send to"), nullptr);
    EXPECT_NE(rig.ui.find_text("sharing is on — now choose who to send to, below"), nullptr);
    rig.click_text("EVERYTHING OFF");
    std::lock_guard lock(rig.live.mutex);
    EXPECT_EQ(rig.live.lan.mode, LanMode::Off);
    EXPECT_EQ(rig.config.saves, 0);  // edits reach the running copy; the file waits for a close
}

TEST(SharingWindow, APeerThatDoesNotListenCannotBeSentTo) {
    WindowRig rig;
    Peer deaf;
    deaf.id = "1";
    deaf.name = "Bo";
    deaf.address = "10.0.0.3:0";
    Peer listening = deaf;
    listening.id = "2";
    listening.name = "Cy";
    listening.address = "10.0.0.4:9001";
    {
        std::lock_guard lock(rig.live.mutex);
        rig.live.peers = {deaf, listening};
    }
    rig.settle();
    EXPECT_NE(rig.ui.find_text("   not listening, so nothing can be sent to them"), nullptr);
    rig.click_text("SEND TO Bo");
    {
        std::lock_guard lock(rig.live.mutex);
        EXPECT_EQ(rig.live.lan.mode, LanMode::Off);
    }
    rig.click_text("SEND TO Cy");
    std::lock_guard lock(rig.live.mutex);
    EXPECT_EQ(rig.live.lan.mode, LanMode::Share);
    EXPECT_EQ(rig.live.lan.broadcast_to, "10.0.0.4:9001");
}

TEST(SharingWindow, TheHandbookClosesWithoutSaving) {
    WindowRig rig;
    rig.state.tab = 2;
    rig.settle();
    EXPECT_NE(rig.ui.find_text("TWO MACHINES, ONE SESSION"), nullptr);
    rig.click_text("OPEN THE HANDBOOK");
    EXPECT_TRUE(rig.state.guide_requested);
    EXPECT_EQ(rig.config.saves, 0);
}

TEST(SharingWindow, TheDiscoveryErrorStandsInPlaceOfThePeers) {
    WindowRig rig;
    {
        std::lock_guard lock(rig.live.mutex);
        rig.live.discovery_error = "cannot bind 9002: Address already in use";
    }
    rig.settle();
    EXPECT_NE(rig.ui.find_text("cannot bind 9002: Address already in use"), nullptr);
    EXPECT_NE(rig.ui.find_text("type an address below instead — it works the same"), nullptr);
    EXPECT_EQ(rig.ui.find_text("nobody else yet — they need this program open and findable too"), nullptr);
}

TEST(SharingWindow, SendMineShowsTheSenderLine) {
    WindowRig rig;
    rig.state.tab = 1;
    {
        std::lock_guard lock(rig.live.mutex);
        rig.live.lan.mode = LanMode::Share;
        rig.live.lan.broadcast_to = "10.0.0.2:9001";
        rig.live.sender_status = SenderSending{"10.0.0.2:9001"};
        rig.live.datagrams_sent = 12;
    }
    rig.settle();
    EXPECT_NE(rig.ui.find_text("SEND THIS SESSION"), nullptr);
    EXPECT_NE(rig.ui.find_text("AND"), nullptr);
    EXPECT_NE(rig.ui.find_text("sending to 10.0.0.2:9001 · 12 frames so far"), nullptr);
}

TEST(OnAirLayout, ShowsItsTitleAndPanels) {
    HeadlessUi ui;
    LiveState live;
    live.lan.mode = LanMode::OnAir;
    live.sender_status = SenderFailed{"friend-pc:9001: no address"};
    ui.frame([&] { onair_layout(live); });
    EXPECT_NE(ui.find_text("OFF AIR"), nullptr);
    EXPECT_NE(ui.find_text("friend-pc:9001: no address"), nullptr);
    EXPECT_NE(ui.find_text("WHAT IS GOING OUT"), nullptr);
    EXPECT_NE(ui.find_text("THE CAR"), nullptr);
    EXPECT_NE(ui.find_text("no game is publishing — whoever is watching sees nothing"), nullptr);
    EXPECT_NE(ui.find_text("LAN · the button above · to come back to the screens"), nullptr);

    Reading r;
    r.fixed.car_model = "ks_bmw";
    r.car.speed_kmh = 201.0f;
    live.newest = r;
    live.sender_status = SenderSending{"10.0.0.2:9001"};
    ui.frame([&] { onair_layout(live); });
    EXPECT_NE(ui.find_text("ON AIR"), nullptr);
    EXPECT_NE(ui.find_text("to 10.0.0.2:9001"), nullptr);
    EXPECT_NE(ui.find_text("201 km/h"), nullptr);
    EXPECT_EQ(ui.find_text("no game is publishing — whoever is watching sees nothing"), nullptr);
}

}  // namespace
}  // namespace korvane
