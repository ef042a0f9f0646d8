// The session sender: its rate on an injected clock, its off switch, what it opens for the
// settings, and datagrams to a loopback socket.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "base/clock.h"
#include "lan/messages.h"
#include "lan/session_sender.h"
#include "lan_fixtures.h"

namespace korvane::lan {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackReceiver;

TEST(LanSender, IntervalIsTheFloatReciprocalToTheNanosecond) {
    struct Case {
        float hz;
        std::int64_t ns;
    };
    const Case cases[] = {{10.0f, 100'000'001},  {30.0f, 33'333'335}, {60.0f, 16'666'668}, {1.0f, 1'000'000'000},
                          {0.0f, 1'000'000'000}, {-5.0f, 1'000'000'000},
                          {std::numeric_limits<float>::quiet_NaN(), 1'000'000'000}};
    for (const Case& c : cases) EXPECT_EQ(send_interval(c.hz).count(), c.ns) << c.hz;
}

SessionSender sender_to(const platform::SocketAddress& to, float hz = 30.0f) {
    auto s = make_session_sender(" Ana ", to, hz);
    EXPECT_TRUE(s.has_value());
    return std::move(*s);
}

TEST(LanSender, AtThirtyASecondEveryThirdReadingOf16MsGoesOut) {
    LoopbackReceiver rx;
    SessionSender s = sender_to(rx.address);
    FakeClock clock;
    std::vector<int> attempts;
    for (int i = 0; i < 12; ++i) {
        const std::uint64_t before = s.sequence;
        send_session_frame(s, Reading{}, clock.now());
        if (s.sequence != before) attempts.push_back(i);
        clock.advance_ms(16);
    }
    EXPECT_EQ(attempts, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(s.datagrams_sent, 4u);
    const auto got = rx.drain();
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto e = read_session_datagram(got[i]);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->sequence, i + 1);
        EXPECT_EQ(e->from, "Ana");
    }
}

TEST(LanSender, AnElapsedTimeEqualToTheIntervalSends) {
    LoopbackReceiver rx;
    SessionSender s = sender_to(rx.address);
    FakeClock clock;
    send_session_frame(s, Reading{}, clock.now());
    clock.advance(send_interval(30.0f) - 1ns);
    send_session_frame(s, Reading{}, clock.now());
    EXPECT_EQ(s.sequence, 1u);
    clock.advance(1ns);
    send_session_frame(s, Reading{}, clock.now());
    EXPECT_EQ(s.sequence, 2u);
    // A clock that went backwards counts as no time at all.
    send_session_frame(s, Reading{}, clock.now() - 5s);
    EXPECT_EQ(s.sequence, 2u);
}

TEST(LanSender, TheOffSwitchChangesNeitherSequenceNorLastSend) {
    LoopbackReceiver rx;
    SessionSender s = sender_to(rx.address);
    FakeClock clock;
    s.off = true;
    send_session_frame(s, Reading{}, clock.now());
    EXPECT_EQ(s.sequence, 0u);
    EXPECT_FALSE(s.last_send.has_value());
    EXPECT_TRUE(rx.drain(20ms).empty());
}

TEST(LanSender, ARefusedDestinationStillCountsTheSequence) {
    // An IPv6 destination cannot be reached from the IPv4 socket.
    SessionSender s = sender_to(*platform::parse_numeric_address("::1", 9));
    FakeClock clock;
    for (int i = 0; i < 3; ++i) {
        send_session_frame(s, Reading{}, clock.now());
        clock.advance(1s);
    }
    EXPECT_EQ(s.sequence, 3u);
    EXPECT_EQ(s.datagrams_sent, 0u);
}

LanSettings sharing_to(std::string address, LanMode mode = LanMode::Share) {
    LanSettings s;
    s.mode = mode;
    s.broadcast_to = std::move(address);
    return s;
}

TEST(LanSenderOpening, OpensOnlyForASendingModeWithAnAddress) {
    struct Case {
        std::string name;
        LanSettings settings;
        SenderStatus status;
    };
    const Case cases[] = {
        {"share, no address", sharing_to("  "), SenderNotSending{}},
        {"watch mode", sharing_to("127.0.0.1:9001", LanMode::Watch), SenderNotSending{}},
        {"off", sharing_to("127.0.0.1:9001", LanMode::Off), SenderNotSending{}},
        {"numeric", sharing_to(" 127.0.0.1:9001 "), SenderSending{"127.0.0.1:9001"}},
        {"on air", sharing_to("127.0.0.1:9001", LanMode::OnAir), SenderSending{"127.0.0.1:9001"}},
        {"bracketed IPv6", sharing_to("[::1]:9001", LanMode::Both), SenderSending{"[::1]:9001"}},
        {"no port", sharing_to("127.0.0.1"), SenderFailed{"127.0.0.1: no port"}},
        {"port too large", sharing_to("127.0.0.1:70000"), SenderFailed{"127.0.0.1:70000: 70000 is not a port"}},
        {"no host", sharing_to(":9001"), SenderFailed{":9001: no address"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SenderSlot slot;
        open_session_sender(slot, c.settings);
        EXPECT_EQ(sender_status(slot), c.status);
        EXPECT_FALSE(slot.lookup.has_value());
    }
}

TEST(LanSenderOpening, AHostNameIsLookedUpOffTheCallingThread) {
    SenderSlot slot;
    open_session_sender(slot, sharing_to("localhost:9001"));
    // Not sending until the answer comes.
    EXPECT_EQ(sender_status(slot), SenderStatus{SenderNotSending{}});
    for (int i = 0; i < 500 && slot.lookup; ++i) {
        finish_sender_lookup(slot);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(slot.lookup.has_value());
    const SenderStatus status = sender_status(slot);
    const auto* to = std::get_if<SenderSending>(&status);
    ASSERT_NE(to, nullptr);
    EXPECT_THAT(to->destination, ::testing::EndsWith(":9001"));
}

TEST(LanSenderOpening, ReopeningStartsTheSequenceAndCounterAgain) {
    LoopbackReceiver rx;
    SenderSlot slot;
    const LanSettings settings = sharing_to(platform::address_text(rx.address));
    open_session_sender(slot, settings);
    ASSERT_TRUE(slot.sender);
    FakeClock clock;
    for (int i = 0; i < 3; ++i) {
        send_session_frame(*slot.sender, Reading{}, clock.now());
        clock.advance(1s);
    }
    EXPECT_EQ(datagrams_sent(slot), 3u);
    open_session_sender(slot, settings);
    EXPECT_EQ(datagrams_sent(slot), 0u);
    send_session_frame(*slot.sender, Reading{}, clock.now());
    const auto got = rx.drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(read_session_datagram(got.back())->sequence, 1u);
}

}  // namespace
}  // namespace korvane::lan
