#include <gtest/gtest.h>

#include "config/lan_settings.h"

namespace korvane {

TEST(ResolveLanMode, TruthTable) {
    struct Case {
        bool send_on;
        const char* send_to;
        bool listen_on;
        const char* listen_on_addr;
        LanMode stored;
        LanMode expected;
    };
    const Case cases[] = {
        {true, "", true, "", LanMode::Both, LanMode::Off},
        {true, "  \t", true, " ", LanMode::Share, LanMode::Off},              // blank after trimming
        {true, "10.0.0.2:9001", true, "", LanMode::Off, LanMode::Share},      // stored Off: Share
        {true, "10.0.0.2:9001", true, "", LanMode::Watch, LanMode::Share},
        {true, "10.0.0.2:9001", true, "", LanMode::Both, LanMode::Share},
        {true, "10.0.0.2:9001", true, "", LanMode::OnAir, LanMode::OnAir},
        {true, "10.0.0.2:9001", false, "0.0.0.0:9001", LanMode::Share, LanMode::Share},
        {false, "10.0.0.2:9001", true, "0.0.0.0:9001", LanMode::OnAir, LanMode::Watch},
        {false, "10.0.0.2:9001", false, "0.0.0.0:9001", LanMode::Both, LanMode::Off},
        {true, "", true, "0.0.0.0:9001", LanMode::Share, LanMode::Watch},
        {true, "10.0.0.2:9001", true, "0.0.0.0:9001", LanMode::Off, LanMode::Both},
        {true, "10.0.0.2:9001", true, "0.0.0.0:9001", LanMode::OnAir, LanMode::Both},
    };
    for (const auto& c : cases) {
        AppConfig config;
        config.overlay.broadcast_enabled = c.send_on;
        config.overlay.broadcast_to = c.send_to;
        config.overlay.receive_enabled = c.listen_on;
        config.overlay.receive_from = c.listen_on_addr;
        config.lan.mode = c.stored;
        EXPECT_EQ(resolve_lan_mode(config).mode, c.expected)
            << c.send_on << " '" << c.send_to << "' " << c.listen_on << " '" << c.listen_on_addr
            << "' stored " << static_cast<int>(c.stored);
    }
}

TEST(ResolveLanMode, CopiesTheSettingsAsTyped) {
    AppConfig config;
    config.overlay.broadcast_to = " 10.0.0.2:9001 ";
    config.overlay.broadcast_name = " Anna ";
    config.overlay.receive_from = "0.0.0.0:9001";
    config.overlay.show_engineer = false;
    config.overlay.show_fuel = false;
    config.overlay.broadcast_hz = 99;  // not part of the LAN settings
    config.lan = {LanMode::OnAir, 12.5f, true, 0.25f, false};

    LanSettings expected;
    expected.broadcast_to = " 10.0.0.2:9001 ";
    expected.broadcast_name = " Anna ";
    expected.receive_from = "0.0.0.0:9001";
    expected.share_hz = 12.5f;
    expected.quiet_after_s = 0.25f;
    expected.show_engineer = false;
    expected.show_fuel = false;
    expected.only_on_track = true;
    expected.announce = false;
    expected.mode = LanMode::Both;
    EXPECT_EQ(resolve_lan_mode(config), expected);
}

TEST(SplitHostPort, SplitsAtTheLastColonBeforeDigits) {
    struct Case {
        const char* in;
        HostPort out;
    };
    const Case cases[] = {
        {"192.168.1.20:9001", {"192.168.1.20", "9001"}},
        {"  host.local:9001 \t", {"host.local", "9001"}},
        {"host.local", {"host.local", ""}},
        {"host:", {"host:", ""}},
        {"host:90a1", {"host:90a1", ""}},
        {"host: 9001", {"host: 9001", ""}},
        {"a:b:80", {"a:b", "80"}},
        {"[::1]:9001", {"[::1]", "9001"}},
        {"::1", {":", "1"}},
        {":9001", {"", "9001"}},
        {"", {"", ""}},
        {"   ", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_host_port(c.in), c.out) << "'" << c.in << "'";
}

}  // namespace korvane
