// The session listener: one sender at a time, the stream's figures on an injected clock,
// its opening errors, and a flood that it reads in bounded passes.

#include <gtest/gtest.h>

#include <random>

#include "base/clock.h"
#include "lan/discovery.h"
#include "lan/messages.h"
#include "lan/session_listener.h"
#include "lan_fixtures.h"

namespace korvane::lan {
namespace {

using namespace std::chrono_literals;

std::string envelope(std::string_view from, std::uint64_t sequence, std::string_view car = "car") {
    Reading r;
    r.fixed.car_model = std::string(car);
    std::string out;
    append_envelope_json(out, from, sequence, r);
    return out;
}

SessionListener open_on_any_port(float quiet_after_s = 3.0f) {
    auto l = SessionListener::open("127.0.0.1:0", quiet_after_s);
    EXPECT_TRUE(l.has_value()) << l.error();
    return std::move(*l);
}

const platform::SocketAddress k_first = platform::SocketAddress::v4({10, 0, 0, 5}, 50001);
const platform::SocketAddress k_second = platform::SocketAddress::v4({10, 0, 0, 6}, 50002);

TEST(LanListener, LocksOntoTheFirstSenderUntilItFallsQuiet) {
    SessionListener l = open_on_any_port(1.0f);
    FakeClock clock;
    l.accept_datagram(envelope("Ana", 1, "first"), false, k_first, clock.now());
    l.accept_datagram(envelope("Bo", 1, "second"), false, k_second, clock.now());
    EXPECT_EQ(l.status(clock.now()).from, "Ana");
    EXPECT_EQ(l.status(clock.now()).frames_received, 1u);
    EXPECT_EQ(l.take(clock.now())->fixed.car_model, "first");
    EXPECT_FALSE(l.take(clock.now()).has_value());

    // Quiet frees the lock; the other sender is then taken, and the sequence starts afresh.
    clock.advance(1s);
    EXPECT_TRUE(l.status(clock.now()).quiet);
    EXPECT_EQ(l.receive(clock.now()), 0u);
    l.accept_datagram(envelope("Bo", 40, "second"), false, k_second, clock.now());
    const WatchStatus w = l.status(clock.now());
    EXPECT_EQ(w.from, "Bo");
    EXPECT_FALSE(w.quiet);
    EXPECT_EQ(w.frames_lost, 0u);
}

TEST(LanListener, ASenderWithNoNameIsShownByTheDriversNameOrAsSomebody) {
    Reading driven;
    driven.fixed.driver_name = "Ana Ruiz";
    const Reading nameless_game;
    const struct {
        std::string_view sent;
        const Reading& reading;
        std::string_view shown;
    } cases[] = {
        {"Bo", driven, "Bo"},
        {"  ", driven, "Ana Ruiz"},
        {"", nameless_game, k_nameless},
    };
    for (const auto& c : cases) EXPECT_EQ(shown_sender_name(c.sent, c.reading), c.shown) << c.sent;

    SessionListener l = open_on_any_port();
    FakeClock clock;
    std::string nameless;
    append_envelope_json(nameless, "", 1, driven);
    l.accept_datagram(nameless, false, k_first, clock.now());
    EXPECT_EQ(l.status(clock.now()).from, "Ana Ruiz");
}

TEST(LanListener, MeasuresRateDelayLossAndQuiet) {
    SessionListener l = open_on_any_port(0.2f);  // taken as the 0.5 s floor
    FakeClock clock;
    for (std::uint64_t seq : {1, 2, 5, 6}) {
        l.accept_datagram(envelope("Ana", seq), false, k_first, clock.now());
        clock.advance_ms(100);
    }
    WatchStatus w = l.status(clock.now());
    EXPECT_EQ(w.frames_received, 4u);
    EXPECT_EQ(w.frames_lost, 2u);
    EXPECT_EQ(w.frames_per_second, 4.0f);
    EXPECT_EQ(w.ms_behind, 0u);  // nothing handed over yet

    ASSERT_TRUE(l.take(clock.now()));  // arrived 400 ms ago
    ASSERT_TRUE(l.take(clock.now()));  // 300 ms ago
    w = l.status(clock.now());
    EXPECT_EQ(w.ms_behind, 300u);
    EXPECT_EQ(w.worst_ms, 400u);

    clock.advance_ms(399);  // 499 ms since the last frame
    EXPECT_FALSE(l.status(clock.now()).quiet);
    clock.advance_ms(1);
    w = l.status(clock.now());
    EXPECT_TRUE(w.quiet);
    EXPECT_EQ(w.frames_per_second, 0.0f);
    // A frame that waited longer than a minute reads as a minute.
    clock.advance(5min);
    ASSERT_TRUE(l.take(clock.now()));
    EXPECT_EQ(l.status(clock.now()).ms_behind, k_ms_behind_max);
}

TEST(LanListener, KeepsTheLastRejectionAsItsNote) {
    SessionListener l = open_on_any_port();
    FakeClock clock;
    l.accept_datagram("rubbish", false, k_first, clock.now());
    EXPECT_EQ(l.status(clock.now()).note, std::string(k_not_a_session));
    l.accept_datagram(R"({"what":"velkor/reading"})", false, k_first, clock.now());
    EXPECT_EQ(l.status(clock.now()).note, std::string(k_too_old));
    l.accept_datagram(envelope("Ana", 1), true, k_first, clock.now());  // cut short: oversize
    EXPECT_EQ(l.status(clock.now()).note, std::string(k_not_a_session));
    EXPECT_FALSE(l.status(clock.now()).from.has_value());
}

TEST(LanListener, TheQueueHoldsAboutTwoSecondsOldestDropped) {
    SessionListener l = open_on_any_port();
    FakeClock clock;
    for (std::uint64_t i = 1; i <= k_watch_queue_max + 30; ++i)
        l.accept_datagram(envelope("Ana", i, std::to_string(i)), false, k_first, clock.now());
    std::size_t taken = 0;
    std::optional<Reading> first;
    while (auto r = l.take(clock.now())) {
        if (!first) first = r;
        ++taken;
    }
    EXPECT_EQ(taken, k_watch_queue_max);
    EXPECT_EQ(first->fixed.car_model, "31");
}

TEST(LanListener, OpeningErrorsSayWhatIsWrong) {
    struct Case {
        std::string address;
        std::string error;
    };
    const Case cases[] = {
        {"0.0.0.0", "0.0.0.0: no port"},
        {"localhost:9001", "localhost:9001: localhost is not an IPv4 address"},
        {"[::1]:9001", "[::1]:9001: [::1] is not an IPv4 address"},
        {":9001", ":9001: no address"},
        {"127.0.0.1:65536", "127.0.0.1:65536: 65536 is not a port"},
    };
    for (const Case& c : cases) {
        const auto l = SessionListener::open(c.address, 3.0f);
        ASSERT_FALSE(l.has_value()) << c.address;
        EXPECT_EQ(l.error(), c.error);
    }
}

TEST(LanListener, ASecondCopyOnTheSamePortIsToldItCannotListen) {
    SessionListener first = open_on_any_port();
    const std::string address = "127.0.0.1:" + std::to_string(first.port());
    const auto second = SessionListener::open(address, 3.0f);
    ASSERT_FALSE(second.has_value());
#ifdef _WIN32
    // The system's own words follow; Windows has its own.
    EXPECT_TRUE(second.error().starts_with("cannot listen on " + address + ": ")) << second.error();
#else
    EXPECT_EQ(second.error(), "cannot listen on " + address + ": Address already in use");
#endif
}

TEST(LanListener, AFloodIsReadAtMostTheCapAPassAndStaysBounded) {
    SessionListener l = open_on_any_port();
    const auto to = platform::SocketAddress::v4(testing::k_loopback, l.port());
    platform::UdpSocket hostile = testing::loopback_sender();
    platform::UdpSocket honest = testing::loopback_sender();
    std::mt19937 random(7);
    const std::string big(20 * 1024, '{');
    const std::string valid = envelope("Ana", 1);
    std::size_t most = 0, passes = 0;
    FakeClock clock;
    for (int i = 0; i < 100'000; ++i) {
        std::string junk;
        switch (i % 4) {
            case 0: junk = big; break;
            case 1: junk = valid.substr(0, random() % valid.size()); break;
            case 2: junk = valid; break;  // well formed, but from a second sender once locked
            default:
                junk.resize(random() % 1500);
                for (char& c : junk) c = static_cast<char>(random());
        }
        hostile.send_to(junk, to);
        if (i % 500 == 0) honest.send_to(envelope("Bo", static_cast<std::uint64_t>(i) + 1), to);
        if (i % 100 == 99) {
            most = std::max(most, l.receive(clock.now()));
            ++passes;
            clock.advance_ms(16);
        }
    }
    while (l.receive(clock.now()) > 0) ++passes;
    EXPECT_LE(most, k_datagrams_per_pass);
    std::size_t queued = 0;
    while (l.take(clock.now())) ++queued;
    EXPECT_LE(queued, k_watch_queue_max);
    EXPECT_GT(l.status(clock.now()).frames_received, 0u);
}

}  // namespace
}  // namespace korvane::lan
