// The LAN in the source thread's passes, on loopback sockets: watched readings come first,
// the status is published on every pass, settings changes reopen, the off switch and the
// game's menus, and no frame goes back to the machine it came from.

#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "../lan/lan_fixtures.h"
#include "config/config_json.h"
#include "lan/messages.h"
#include "live/lan_link.h"
#include "live/session_tick.h"
#include "live_fixtures.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackReceiver;

lan::DiscoveryOptions quiet_discovery() {
    lan::DiscoveryOptions o;
    o.port = static_cast<std::uint16_t>(30000 + (::getpid() % 5000) * 2);
    o.loopback_only = true;
    return o;
}

// A source that reports only the game's menus.
class MenuSource final : public ReadingSource {
public:
    std::optional<Reading> poll() override { return std::nullopt; }
    std::optional<Reading> take_menu_reading() override {
        Reading r = testing::reading_at(0.1f, 0);
        r.session.status = SessionStatus::Off;
        return r;
    }
};

struct LanRig {
    LiveState live;
    LoopState loop;
    testing::ScriptedSource* script = nullptr;

    explicit LanRig(const LanSettings& settings, std::unique_ptr<ReadingSource> source = nullptr) {
        if (!source) {
            auto s = std::make_unique<testing::ScriptedSource>();
            script = s.get();
            source = std::move(s);
        }
        loop = make_loop_state(default_config(), false, std::move(source), nullptr);
        live.lan = settings;
        attach_lan(loop, open_lan_link(settings, *loop.clock, quiet_discovery(), {}));
    }
    LanLink& link() { return *loop.lan; }

    template <class F>
    auto locked(F f) {
        std::lock_guard lock(live.mutex);
        return f(live);
    }
};

LanSettings mode_with(LanMode mode, std::string send, std::string listen) {
    LanSettings s;
    s.mode = mode;
    s.broadcast_to = std::move(send);
    s.receive_from = std::move(listen);
    s.announce = false;
    return s;
}

std::string envelope(std::uint64_t sequence, std::string car) {
    Reading r = testing::reading_at(0.2f, 0);
    r.fixed.car_model = std::move(car);
    std::string out;
    lan::append_envelope_json(out, "Ana", sequence, r);
    return out;
}

// Passes until the pass worked a reading in, or a second went by.
bool pass_until_reading(LanRig& rig) {
    for (int i = 0; i < 100; ++i) {
        if (run_pass(rig.loop, rig.live)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(LanPass, AWatchedReadingIsPreferredToTheGame) {
    LanRig rig(mode_with(LanMode::Watch, "", "127.0.0.1:0"));
    ASSERT_TRUE(rig.link().listener.has_value());
    rig.script->script.push_back(testing::reading_at(0.1f, 0));
    platform::UdpSocket out = testing::loopback_sender();
    out.send_to(envelope(1, "watched_car"), platform::SocketAddress::v4(testing::k_loopback, rig.link().listener->port()));
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(pass_until_reading(rig));
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.newest->fixed.car_model; }), "watched_car");
    // The game's reading waits for the next pass.
    EXPECT_EQ(rig.script->script.size(), 1u);
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.newest->fixed.car_model; }), "ks_test_car");
    const WatchStatus w = rig.locked([](LiveState& l) { return l.watch; });
    EXPECT_EQ(w.from, "Ana");
    EXPECT_EQ(w.frames_received, 1u);
    EXPECT_EQ(w.listen_address, "127.0.0.1:0");
}

TEST(LanPass, StatusIsPublishedEveryPassEvenWithNoGame) {
    LanRig rig(mode_with(LanMode::Share, "127.0.0.1", ""));
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.sender_status; }),
              SenderStatus{SenderFailed{"127.0.0.1: no port"}});

    // The window changes the settings; the next pass reopens.
    LoopbackReceiver rx;
    rig.locked([&](LiveState& l) { l.lan.broadcast_to = platform::address_text(rx.address); });
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.sender_status; }),
              SenderStatus{SenderSending{platform::address_text(rx.address)}});
}

TEST(LanPass, AChangedSettingReopensTheSenderAndTheListenerOnlyWhenItsAddressMoved) {
    LoopbackReceiver rx;
    LanRig rig(mode_with(LanMode::Both, platform::address_text(rx.address), "127.0.0.1:0"));
    const std::uint16_t port = rig.link().listener->port();
    rig.script->script = {testing::reading_at(0.1f, 0)};
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.datagrams_sent; }), 1u);

    rig.locked([](LiveState& l) { l.lan.share_hz = 10.0f; });
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.datagrams_sent; }), 0u);
    EXPECT_EQ(rig.link().listener->port(), port);  // same address, same socket

    rig.script->script = {testing::reading_at(0.2f, 0)};
    run_pass(rig.loop, rig.live);
    const auto got = rx.drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(lan::read_session_datagram(got[1])->sequence, 1u);

    // A new quiet time reaches the open listener.
    rig.locked([](LiveState& l) { l.lan.quiet_after_s = 1.0f; });
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rig.link().listener->port(), port);

    rig.locked([](LiveState& l) { l.lan.mode = LanMode::Share; });
    run_pass(rig.loop, rig.live);
    EXPECT_FALSE(rig.link().listener.has_value());
    EXPECT_EQ(rig.locked([](LiveState& l) { return l.watch.listen_address; }), "");
}

TEST(LanPass, OnlyOnTrackStopsTheMenusAndOtherwiseTheyAreSent) {
    for (bool only_on_track : {false, true}) {
        SCOPED_TRACE(only_on_track);
        LoopbackReceiver rx;
        LanSettings s = mode_with(LanMode::Share, platform::address_text(rx.address), "");
        s.only_on_track = only_on_track;
        LanRig rig(s, std::make_unique<MenuSource>());
        run_pass(rig.loop, rig.live);
        EXPECT_EQ(rx.drain().size(), only_on_track ? 0u : 1u);
        // Menus never reach the session work.
        EXPECT_FALSE(rig.locked([](LiveState& l) { return l.newest.has_value(); }));
    }
}

TEST(LanPass, BothModeNeverSendsAWatchedFrameBackToItsSender) {
    // The sender's destination is on 127.0.0.1, the machine the watched frames come from.
    LoopbackReceiver rx;
    LanRig rig(mode_with(LanMode::Both, platform::address_text(rx.address), "127.0.0.1:0"));
    platform::UdpSocket out = testing::loopback_sender();
    out.send_to(envelope(1, "watched_car"), platform::SocketAddress::v4(testing::k_loopback, rig.link().listener->port()));
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(pass_until_reading(rig));
    EXPECT_TRUE(rx.drain(30ms).empty());
    // The copy's own readings still go out.
    rig.script->script = {testing::reading_at(0.1f, 0)};
    run_pass(rig.loop, rig.live);
    EXPECT_EQ(rx.drain().size(), 1u);
}

}  // namespace
}  // namespace korvane
