// What the LAN pieces of the window say and what their controls do, without a window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/config_json.h"
#include "screens/sharing/sharing_model.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

LanSettings with(LanMode mode, std::string send = "", std::string listen = "") {
    LanSettings s;
    s.mode = mode;
    s.broadcast_to = std::move(send);
    s.receive_from = std::move(listen);
    return s;
}

TEST(LanButton, SaysTheModeAndWarnsWhatIsMissing) {
    struct Case {
        LanSettings settings;
        SenderStatus status;
        std::string label;
        Tone colour;
    };
    const Case cases[] = {
        {with(LanMode::Share), SenderNotSending{}, "LAN · SHARE ⚠", Tone::Alarm},
        {with(LanMode::Share, "pc:9001"), SenderSending{"1.2.3.4:9001"}, "LAN · SHARE", Tone::Good},
        {with(LanMode::OnAir, "pc:9001"), SenderSending{"1.2.3.4:9001"}, "LAN · ON AIR", Tone::Good},
        {with(LanMode::Both, "pc:9001", " "), SenderSending{"1.2.3.4:9001"}, "LAN · BOTH ⚠", Tone::Alarm},
        {with(LanMode::Both, "pc:9001", "0.0.0.0:9001"), SenderSending{"x"}, "LAN · BOTH", Tone::Good},
        {with(LanMode::Watch, "", "0.0.0.0:9001"), SenderNotSending{}, "LAN · WATCH", Tone::Accent},
        {with(LanMode::Watch), SenderNotSending{}, "LAN · WATCH ⚠", Tone::Alarm},
        {with(LanMode::Off), SenderFailed{"pc: no address"}, "LAN · OFF ⚠", Tone::Alarm},
        {with(LanMode::Off), SenderNotSending{}, "LAN", Tone::Weak},
    };
    for (const Case& c : cases) {
        const LanButtonText t = lan_button_text(c.settings, c.status);
        EXPECT_EQ(t.label, c.label);
        EXPECT_EQ(t.colour, c.colour) << c.label;
    }
}

TEST(LanModeSteps, FollowTheTableAndNeverMakeOnAir) {
    using enum LanMode;
    const LanMode from[] = {Off, Share, OnAir, Watch, Both};
    const LanMode start_send[] = {Share, Share, OnAir, Both, Both};
    const LanMode stop_send[] = {Off, Off, Off, Watch, Watch};
    const LanMode start_watch[] = {Watch, Both, Both, Watch, Both};
    const LanMode stop_watch[] = {Off, Share, OnAir, Off, Share};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(mode_label(from[i]));
        EXPECT_EQ(start_sending(from[i]), start_send[i]);
        EXPECT_EQ(stop_sending(from[i]), stop_send[i]);
        EXPECT_EQ(start_watching(from[i]), start_watch[i]);
        EXPECT_EQ(stop_watching(from[i]), stop_watch[i]);
    }
    // Watching and then stopping turns ON AIR into SHARE.
    EXPECT_EQ(stop_watching(start_watching(OnAir)), Share);
}

TEST(SharingBoxes, TheFirstOpeningFillsDefaultsButLeavesTheSettings) {
    SharingWindowState state;
    open_sharing_window(state, {"192.168.1.4"}, "Ana");
    const LanSettings s;  // the default configuration's
    fill_address_boxes(state, s);
    EXPECT_EQ(state.send_host, "");
    EXPECT_EQ(state.send_port, "9001");
    EXPECT_EQ(state.listen_host, "0.0.0.0");
    EXPECT_EQ(state.listen_port, "9001");
    EXPECT_TRUE(state.fields_ready);
    EXPECT_EQ(s.broadcast_to, "");

    // An address without a port: the whole text is the host; the listen port stays empty.
    fill_address_boxes(state, with(LanMode::Both, " friend-pc ", "10.0.0.2"));
    EXPECT_EQ(state.send_host, "friend-pc");
    EXPECT_EQ(state.send_port, "9001");
    EXPECT_EQ(state.listen_host, "10.0.0.2");
    EXPECT_EQ(state.listen_port, "");
}

TEST(SharingBoxes, AnAddressIsComposedOnlyFromTwoFilledBoxes) {
    struct Case {
        std::string host, port, address;
    };
    const Case cases[] = {{"friend-pc", "9001", "friend-pc:9001"},
                          {" friend-pc ", " 9001", "friend-pc:9001"},
                          {"friend-pc", "", ""},
                          {"", "9001", ""},
                          {"  ", "  ", ""},
                          {"[::1]", "9001", "[::1]:9001"}};
    for (const Case& c : cases) EXPECT_EQ(composed_address(c.host, c.port), c.address) << c.host << "|" << c.port;
}

TEST(SharingBoxes, TheSenderIsToldAnAddressTheWatcherListensOn) {
    const std::vector<std::string> mine = {"192.168.1.20", "10.0.0.7"};
    const struct {
        std::string_view host, port;
        std::vector<std::string> told;
    } cases[] = {
        {"0.0.0.0", "9001", {"192.168.1.20:9001", "10.0.0.7:9001"}},
        {"", "9001", {"192.168.1.20:9001", "10.0.0.7:9001"}},
        {"127.0.0.1", "9001", {"127.0.0.1:9001"}},
        {" 10.0.0.7 ", "9001", {"10.0.0.7:9001"}},
        {"0.0.0.0", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(send_to_addresses(c.host, c.port, mine), c.told) << c.host;
}

TEST(SharingSwitches, ShareWithNoAddressAsksForOneAndFillsTheListenSide) {
    SharingWindowState state;
    state.default_name = "  Ana  ";
    LanSettings s;
    s.share_hz = 0.0f;
    s.announce = false;
    press_share_switch(state, s);
    EXPECT_EQ(s.mode, LanMode::Share);
    EXPECT_EQ(s.broadcast_name, "Ana");
    EXPECT_EQ(s.share_hz, 30.0f);
    EXPECT_TRUE(s.announce);
    EXPECT_EQ(s.receive_from, "0.0.0.0:9001");
    EXPECT_EQ(state.status, "sharing is on — now choose who to send to, below");
    EXPECT_EQ(sharing_warning(s), "sending is on and there is no address to send to");
    EXPECT_EQ(mode_label(s.mode), "SHARE");

    // A name typed before wins over the driver's, trimmed; an address gives its own status.
    LanSettings t = with(LanMode::Off, "pc:9001", "10.0.0.2:9100");
    t.broadcast_name = " Bo ";
    press_share_switch(state, t);
    EXPECT_EQ(t.broadcast_name, "Bo");
    EXPECT_EQ(t.receive_from, "10.0.0.2:9100");
    EXPECT_EQ(state.status, "sharing to pc:9001");
}

TEST(SharingSwitches, AnEmptyNameStaysEmptyWithNoReading) {
    SharingWindowState state;
    LanSettings s;
    press_share_switch(state, s);
    EXPECT_EQ(s.broadcast_name, "");
}

TEST(SharingSwitches, TheTwoSwitchesCombineIntoBothAndBack) {
    SharingWindowState state;
    LanSettings s = with(LanMode::Watch, "", "0.0.0.0:9001");
    press_share_switch(state, s);
    EXPECT_EQ(s.mode, LanMode::Both);
    press_share_switch(state, s);  // SHARING ✓
    EXPECT_EQ(s.mode, LanMode::Watch);

    LanSettings air = with(LanMode::OnAir, "pc:9001");
    state.fields_ready = true;
    press_watch_switch(state, air, false);
    EXPECT_EQ(air.mode, LanMode::Both);
    EXPECT_EQ(air.receive_from, "0.0.0.0:9001");
    EXPECT_EQ(state.status, "listening on 0.0.0.0:9001");
    EXPECT_FALSE(state.fields_ready);
    press_watch_switch(state, air, true);  // WATCHING ✓
    EXPECT_EQ(air.mode, LanMode::Share);

    press_everything_off(state, air);
    EXPECT_EQ(air.mode, LanMode::Off);
    EXPECT_EQ(air.broadcast_to, "pc:9001");
    EXPECT_EQ(state.status, "off — the addresses are kept");
}

TEST(SharingPeers, SendToTakesThePeersAddressAndTurnsSendingOn) {
    Peer peer;
    peer.name = "Bo";
    peer.address = "[fe80::1]:9001";
    SharingWindowState state;
    LanSettings s = with(LanMode::Watch, "", "0.0.0.0:9001");
    s.broadcast_name = "Ana";
    press_send_to(state, s, peer);
    EXPECT_EQ(s.broadcast_to, "[fe80::1]:9001");
    EXPECT_EQ(state.send_host, "[fe80::1]");
    EXPECT_EQ(state.send_port, "9001");
    EXPECT_EQ(s.mode, LanMode::Both);
    EXPECT_EQ(s.broadcast_name, "Ana");
    EXPECT_EQ(state.status, "sending to Bo");
}

TEST(SharingPeers, ALineSaysWhereAndWhat) {
    struct Case {
        std::string address, car, track;
        lan::Role role;
        std::string line;
        bool listens;
    };
    const Case cases[] = {
        {"10.0.0.2:9001", "ks_bmw", "monza", lan::Role::Driving, "10.0.0.2:9001 · ks_bmw at monza", true},
        {"10.0.0.2:9001", "ks_bmw", "", lan::Role::Driving, "10.0.0.2:9001 · ks_bmw", true},
        {"10.0.0.3:0", "", "", lan::Role::Idle, "10.0.0.3:0 · idle", false},
        {"10.0.0.4:9001", "", "monza", lan::Role::Watching, "10.0.0.4:9001 · watching", true},
    };
    for (const Case& c : cases) {
        Peer p;
        p.address = c.address;
        p.car = c.car;
        p.track = c.track;
        p.role = c.role;
        EXPECT_EQ(peer_line(p), c.line);
        EXPECT_EQ(peer_listens(p), c.listens) << c.address;
    }
}

TEST(SharingLines, TheWatchLineFollowsTheStream) {
    const LanSettings watching = with(LanMode::Watch, "", "0.0.0.0:9001");
    WatchStatus w;
    w.listen_address = "0.0.0.0:9001";
    EXPECT_FALSE(watch_line(with(LanMode::Watch), w).has_value());  // nothing to listen on
    EXPECT_FALSE(watch_line(with(LanMode::Share, "", "0.0.0.0:9001"), w).has_value());
    auto line = watch_line(watching, w);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->note, "listening on 0.0.0.0:9001");
    EXPECT_EQ(line->colour, Tone::Weak);
    w.note = "something arrived on this port that is not a session";
    EXPECT_EQ(watch_line(watching, w)->note, *w.note);

    w.from = "Ana";
    w.frames_received = 120;
    w.frames_per_second = 29.6f;
    w.ms_behind = 4;
    w.worst_ms = 31;
    w.frames_lost = 2;
    line = watch_line(watching, w);
    EXPECT_EQ(line->note, "watching Ana");
    EXPECT_EQ(line->colour, Tone::Good);
    EXPECT_EQ(line->figures, "120 received · 30 a second · 4 ms behind · worst 31 ms · 2 lost");
    w.quiet = true;
    line = watch_line(watching, w);
    EXPECT_EQ(line->note, "nothing from Ana");
    EXPECT_EQ(line->colour, Tone::Warning);
    EXPECT_FALSE(line->figures);
}

TEST(SharingLines, TheSenderLineSaysWhereOrWhyNot) {
    EXPECT_EQ(sender_line(SenderSending{"10.0.0.2:9001"}, 57)->first, "sending to 10.0.0.2:9001 · 57 frames so far");
    EXPECT_EQ(sender_line(SenderFailed{"pc: no port"}, 0)->first, "not sending: pc: no port");
    EXPECT_EQ(sender_line(SenderFailed{"x"}, 0)->second, Tone::Alarm);
    EXPECT_FALSE(sender_line(SenderNotSending{}, 0).has_value());
}

TEST(OnAir, TitleRowsAndTheCar) {
    EXPECT_EQ(onair_title(SenderSending{"10.0.0.2:9001"}).line, "to 10.0.0.2:9001");
    const OnAirTitle failed = onair_title(SenderFailed{"friend-pc:9001: Name or service not known"});
    EXPECT_EQ(failed.title, "OFF AIR");
    EXPECT_EQ(failed.line, "friend-pc:9001: Name or service not known");
    EXPECT_EQ(onair_title(SenderNotSending{}).title, "NOT SENDING");
    EXPECT_EQ(onair_title(SenderNotSending{}).line, "no address to send to");

    LanSettings s;
    s.broadcast_name = "   ";
    auto rows = going_out_rows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value, "no name");
    EXPECT_EQ(rows[1].value, "30 a second");
    EXPECT_EQ(rows[2].value, "TELEMETRY ENGINEER SESSION TIMING FUEL");
    s.show_telemetry = s.show_engineer = s.show_session = s.show_timing = s.show_fuel = false;
    s.only_on_track = true;
    rows = going_out_rows(s);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].value, "");
    EXPECT_EQ(rows[3].label, "ONLY ON TRACK");

    EXPECT_TRUE(car_rows(nullptr).empty());
    Reading r;
    r.fixed.car_model = "ks_bmw";
    r.fixed.track = "monza";
    r.car.speed_kmh = 187.6f;
    r.session.completed_laps = 4;
    rows = car_rows(&r);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].value, "188 km/h");
    EXPECT_EQ(rows[3].value, "4");
}

TEST(SharingClose, WritesTheLanKeysAndKeepsTheRest) {
    testing::TempFolder tmp;
    AppConfig before = default_config();
    before.overlay.broadcast_hz = 12.0f;
    before.game = "acc";
    ASSERT_TRUE(save_config_in(tmp.path(), before));

    LanSettings s = with(LanMode::Both, "friend-pc:9001", "0.0.0.0:9100");
    s.broadcast_name = "Ana";
    s.share_hz = 10.0f;
    s.quiet_after_s = 5.0f;
    s.show_fuel = false;
    s.only_on_track = true;
    s.announce = false;
    auto loaded = load_config_in(tmp.path());
    ASSERT_TRUE(loaded);
    write_lan_settings(*loaded, s);
    ASSERT_TRUE(save_config_in(tmp.path(), *loaded));

    const AppConfig after = *load_config_in(tmp.path());
    EXPECT_EQ(after.overlay.broadcast_to, "friend-pc:9001");
    EXPECT_EQ(after.overlay.broadcast_name, "Ana");
    EXPECT_EQ(after.overlay.receive_from, "0.0.0.0:9100");
    EXPECT_TRUE(after.overlay.broadcast_enabled);
    EXPECT_TRUE(after.overlay.receive_enabled);
    EXPECT_FALSE(after.overlay.show_fuel);
    EXPECT_TRUE(after.overlay.show_timing);
    EXPECT_EQ(after.lan.mode, LanMode::Both);
    EXPECT_EQ(after.lan.share_hz, 10.0f);
    EXPECT_EQ(after.lan.quiet_after_s, 5.0f);
    EXPECT_TRUE(after.lan.only_on_track);
    EXPECT_FALSE(after.lan.announce);
    EXPECT_EQ(after.overlay.broadcast_hz, 12.0f);
    EXPECT_EQ(after.game, "acc");
    // What was written is what the next start works with.
    EXPECT_EQ(resolve_lan_mode(after), s);

    write_lan_settings(*loaded, with(LanMode::Watch, "friend-pc:9001", "0.0.0.0:9100"));
    EXPECT_FALSE(loaded->overlay.broadcast_enabled);
    EXPECT_TRUE(loaded->overlay.receive_enabled);
}

}  // namespace
}  // namespace korvane
