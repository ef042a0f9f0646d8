// Discovery on this machine only: two copies on one shared port hear each other through
// the loop-back interface, never themselves; rounds and forgetting on an injected clock.

#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "base/clock.h"
#include "lan/discovery.h"
#include "lan_fixtures.h"

namespace korvane::lan {
namespace {

using namespace std::chrono_literals;

// A port and group of the tests' own, so a copy the user is running, or another run of
// these tests, is never met: a socket on a shared port hears every group joined on it.
DiscoveryOptions test_options(std::uint16_t offset) {
    DiscoveryOptions o;
    o.port = static_cast<std::uint16_t>(40000 + (::getpid() % 5000) * 4 + offset);
    o.group = {239, 255, 42, 77};
    o.loopback_only = true;
    return o;
}

Discovery open_or_fail(const DiscoveryOptions& o) {
    auto d = open_discovery(o, {"192.0.2.50"});  // ignored: loopback only
    EXPECT_TRUE(d.has_value()) << d.error();
    return std::move(*d);
}

Announcement announcing(const Discovery& d, std::string name, std::uint16_t port = 0) {
    LanSettings s;
    s.broadcast_name = std::move(name);
    s.mode = port ? LanMode::Watch : LanMode::Off;
    s.receive_from = "0.0.0.0:" + std::to_string(port);
    return build_announcement(d.own_id, s, nullptr);
}

// Passes until `done` holds or a second has gone by, as the telemetry loop would run them.
template <class Done>
void run_until(Discovery& a, const Announcement* aa, Discovery& b, const Announcement* ba, Clock::time_point at,
               Done done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        run_discovery(a, aa, at);
        run_discovery(b, ba, at);
        std::this_thread::sleep_for(10ms);
    }
}

TEST(LanDiscovery, TwoCopiesOnOnePortListEachOtherAndNeverThemselves) {
    const DiscoveryOptions o = test_options(0);
    Discovery a = open_or_fail(o);
    Discovery b = open_or_fail(o);
    EXPECT_EQ(a.interfaces, (std::vector<platform::Ipv4>{testing::k_loopback}));
    const Announcement aa = announcing(a, "Ana", 9001);
    const Announcement ba = announcing(b, "");
    const Clock::time_point t{};
    run_until(a, &aa, b, &ba, t, [&] { return !a.peers.empty() && !b.peers.empty(); });
    ASSERT_EQ(a.peers.size(), 1u);
    ASSERT_EQ(b.peers.size(), 1u);
    const Peer& heard_by_b = b.peers.begin()->second;
    EXPECT_EQ(heard_by_b.id, a.own_id);
    EXPECT_EQ(heard_by_b.name, "Ana");
    EXPECT_EQ(heard_by_b.address, "127.0.0.1:9001");
    EXPECT_EQ(heard_by_b.role, Role::Watching);
    const Peer& heard_by_a = a.peers.begin()->second;
    EXPECT_EQ(heard_by_a.name, "somebody");
    EXPECT_EQ(heard_by_a.address, "127.0.0.1:0");
}

TEST(LanDiscovery, RoundsAreTwoSecondsApartAndPeersGoAfterSeven) {
    const DiscoveryOptions o = test_options(1);
    Discovery a = open_or_fail(o);
    Discovery b = open_or_fail(o);
    const Announcement aa = announcing(a, "Ana");
    Clock::time_point t{};
    // Rounds: at 0, not at 1.999 s, again at 2 s.
    run_discovery(a, &aa, t);
    const auto first = a.last_announcement;
    run_discovery(a, &aa, t + 1999ms);
    EXPECT_EQ(a.last_announcement, first);
    run_discovery(a, &aa, t + 2s);
    EXPECT_EQ(a.last_announcement, t + 2s);

    // b hears a (it receives and expires with no announcement of its own).
    for (int i = 0; i < 100 && b.peers.empty(); ++i) {
        run_discovery(b, nullptr, t + 2s);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(b.peers.size(), 1u);
    const Clock::time_point heard = b.peers.begin()->second.heard;
    run_discovery(b, nullptr, heard + 6999ms);
    EXPECT_EQ(b.peers.size(), 1u);
    run_discovery(b, nullptr, heard + 7s);
    EXPECT_TRUE(b.peers.empty());
}

TEST(LanDiscovery, APeerKeepsOneEntryUnderItsIdAndTheListIsCapped) {
    const DiscoveryOptions o = test_options(2);
    Discovery d = open_or_fail(o);
    platform::UdpSocket out = testing::loopback_sender();
    const auto group = platform::SocketAddress::v4(o.group, o.port);
    out.set_multicast_interface(testing::k_loopback);
    out.set_multicast_loop(true);
    auto send = [&](std::string id, std::string name) {
        Announcement a;
        a.id = std::move(id);
        a.name = std::move(name);
        a.version = "0.4.8";
        std::string bytes;
        append_announcement_json(bytes, a);
        out.send_to(bytes, group);
    };
    Clock::time_point t{};
    send("peer-1", "Ana");
    send("peer-1", "Ana B");
    send(d.own_id, "me");
    for (int i = 0; i < 50 && (d.peers.empty() || d.peers.begin()->second.name != "Ana B"); ++i) {
        run_discovery(d, nullptr, t);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(d.peers.size(), 1u);
    EXPECT_EQ(d.peers.begin()->second.name, "Ana B");

    for (int i = 0; i < 400; ++i) {
        send("many-" + std::to_string(i), "x");
        if (i % 32 == 0) run_discovery(d, nullptr, t);
    }
    for (int i = 0; i < 50; ++i) {
        run_discovery(d, nullptr, t);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_LE(d.peers.size(), k_peers_max);
    EXPECT_GT(d.peers.size(), 100u);
}

TEST(LanDiscovery, LocalAddressesAreNeitherLoopbackNorRepeated) {
    const std::vector<std::string> found = find_local_addresses();
    EXPECT_LE(found.size(), 5u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto ip = platform::parse_ipv4(found[i]);
        ASSERT_TRUE(ip.has_value()) << found[i];
        EXPECT_NE((*ip)[0], 127);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(found[i], found[j]);
    }
}

TEST(LanDiscovery, TheEnvironmentCanKeepItOnThisMachine) {
    EXPECT_FALSE(discovery_options_from(std::nullopt).loopback_only);
    EXPECT_EQ(discovery_options_from(std::nullopt).port, k_discovery_port);
    const DiscoveryOptions o = discovery_options_from("loopback:39002");
    EXPECT_TRUE(o.loopback_only);
    EXPECT_EQ(o.port, 39002);
    EXPECT_EQ(discovery_options_from("loopback").port, k_discovery_port);
    EXPECT_EQ(discovery_options_from("loopback:99999").port, k_discovery_port);
}

}  // namespace
}  // namespace korvane::lan
