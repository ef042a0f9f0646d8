// The two LAN datagrams: their exact bytes, and what the readers accept from outside.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include <cmath>
#include <limits>
#include <string>

#include "lan/discovery.h"
#include "lan/messages.h"
#include "telemetry/reading_json.h"

namespace korvane::lan {
namespace {

using ::testing::HasSubstr;

std::string envelope_bytes(std::string_view from, std::uint64_t sequence, const Reading& r) {
    std::string out;
    append_envelope_json(out, from, sequence, r);
    return out;
}

TEST(LanEnvelope, IsCompactInItsOrderWithTheReadingInside) {
    Reading r;
    r.fixed.car_model = "ks_porsche";
    r.car.speed_kmh = std::numeric_limits<float>::quiet_NaN();
    const std::string bytes = envelope_bytes("Ana", 7, r);
    EXPECT_EQ(bytes, R"({"what":"korvane/session","schema":1,"from":"Ana","sequence":7,"reading":)" +
                         reading_to_json(r) + "}");
    EXPECT_THAT(bytes, HasSubstr(R"("reading":{"car":{"speed_kmh":null,)"));
    EXPECT_EQ(bytes.find_first_of(" \n"), std::string::npos);
    const auto car = bytes.find(R"("car":{)"), session = bytes.find(R"("session":{)"),
               fixed = bytes.find(R"("fixed":{)"), caps = bytes.find(R"("capabilities":{)");
    EXPECT_LT(car, session);
    EXPECT_LT(session, fixed);
    EXPECT_LT(fixed, caps);
}

TEST(LanAnnouncement, IsCompactInItsOrderAndANamelessCopyIsSomebody) {
    LanSettings s;
    s.broadcast_name = "  ";
    s.mode = LanMode::Watch;
    s.receive_from = "0.0.0.0:9001";
    const Announcement a = build_announcement("1f-2a", s, nullptr);
    std::string out;
    append_announcement_json(out, a);
    EXPECT_EQ(out,
              R"({"what":"korvane/announce","schema":1,"id":"1f-2a","name":"somebody","role":"Watching",)"
              R"("port":9001,"car":"","track":"","version":"0.4.8","front_end":"window"})");
    // The envelope keeps the empty name as it is.
    EXPECT_THAT(envelope_bytes("", 1, Reading{}), HasSubstr(R"("from":"",)"));
}

TEST(LanAnnouncement, CarriesTheNewestReadingsCarAndTrack) {
    Reading r;
    r.fixed.car_model = "ks_ferrari";
    r.fixed.track = "monza";
    LanSettings s;
    s.broadcast_name = " Ana ";
    s.mode = LanMode::Share;
    const Announcement a = build_announcement("id", s, &r);
    EXPECT_EQ(a.name, "Ana");
    EXPECT_EQ(a.car, "ks_ferrari");
    EXPECT_EQ(a.track, "monza");
    EXPECT_EQ(a.role, Role::Driving);
    EXPECT_EQ(a.port, 0);
}

std::string reading_json() { return reading_to_json(Reading{}); }

std::string envelope_with(std::string_view members) { return "{" + std::string(members) + "}"; }

TEST(LanSessionReader, AcceptsTheCurrentAndTheOlderTagAndNamesEveryRejection) {
    const std::string rd = reading_json();
    const std::string long_name(300, 'a');
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<std::string_view> rejection;  // none: accepted
    };
    const Case cases[] = {
        {"current", envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":3,"reading":)" + rd),
         std::nullopt},
        {"members in any order, unknown skipped",
         envelope_with(R"("reading":)" + rd + R"(,"extra":[1,{"x":2}],"sequence":3,"from":"A","schema":1,"what":"korvane/session")"),
         std::nullopt},
        {"older tag in the current form",
         envelope_with(R"("what":"velkor/reading","schema":1,"from":"A","sequence":3,"reading":)" + rd),
         std::nullopt},
        {"older tag without schema", envelope_with(R"("what":"velkor/reading","from":"A","sequence":3,"reading":)" + rd),
         k_too_old},
        {"another schema", envelope_with(R"("what":"korvane/session","schema":2,"from":"A","sequence":3,"reading":)" + rd),
         k_other_version},
        {"another tag", envelope_with(R"("what":"someone/else","schema":1,"from":"A","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"not JSON", "hello", k_not_a_session},
        {"empty", "", k_not_a_session},
        {"a member twice",
         envelope_with(R"("what":"korvane/session","schema":1,"schema":1,"from":"A","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"an unknown member twice",
         envelope_with(R"("x":1,"x":2,"what":"korvane/session","schema":1,"from":"A","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"schema past 32 bits",
         envelope_with(R"("what":"korvane/session","schema":4294967297,"from":"A","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"schema with a fraction",
         envelope_with(R"("what":"korvane/session","schema":1.0,"from":"A","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"negative sequence",
         envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":-1,"reading":)" + rd),
         k_not_a_session},
        {"sequence past 64 bits",
         envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":18446744073709551616,"reading":)" + rd),
         k_not_a_session},
        {"from as a number", envelope_with(R"("what":"korvane/session","schema":1,"from":5,"sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"from too long",
         envelope_with(R"("what":"korvane/session","schema":1,"from":")" + long_name + R"(","sequence":3,"reading":)" + rd),
         k_not_a_session},
        {"no reading", envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":3)"), k_not_a_session},
        {"a reading that is not one",
         envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":3,"reading":{"car":{"gear":1.5}})"),
         k_not_a_session},
        {"trailing bytes",
         envelope_with(R"("what":"korvane/session","schema":1,"from":"A","sequence":3,"reading":)" + rd) + "{}",
         k_not_a_session},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = read_session_datagram(c.bytes);
        if (c.rejection) {
            ASSERT_FALSE(got.has_value());
            EXPECT_EQ(got.error(), *c.rejection);
        } else {
            ASSERT_TRUE(got.has_value()) << got.error();
            EXPECT_EQ(got->from, "A");
            EXPECT_EQ(got->sequence, 3u);
        }
    }
}

TEST(LanSessionReader, ReadsBackWhatTheSenderWrites) {
    Reading r;
    r.fixed.car_model = "ks_mazda";
    r.car.speed_kmh = 187.25f;
    r.car.rpm = 7100;
    r.session.status = SessionStatus::Live;
    const auto got = read_session_datagram(envelope_bytes("Ana Šimić", 42, r));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->from, "Ana Šimić");
    EXPECT_EQ(got->sequence, 42u);
    EXPECT_EQ(got->reading.fixed.car_model, "ks_mazda");
    EXPECT_EQ(got->reading.car.speed_kmh, 187.25f);
    EXPECT_EQ(got->reading.car.rpm, 7100);
    EXPECT_EQ(got->reading.session.status, SessionStatus::Live);
}

TEST(LanAnnouncementReader, TakesOnlyWellFormedAnnouncementsOfOtherCopies) {
    const std::string full_tail = R"("name":"Ana","role":"Driving","port":9001,"car":"c","track":"t","version":"0.4.8")";
    auto with = [&](std::string_view head, std::string_view tail) { return "{" + std::string(head) + std::string(tail) + "}"; };
    struct Case {
        std::string name;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"current", with(R"("what":"korvane/announce","schema":1,"id":"x",)", full_tail + R"(,"front_end":"window")"), true},
        {"no front end", with(R"("what":"korvane/announce","schema":1,"id":"x",)", full_tail), true},
        {"older tag", with(R"("what":"velkor/announce","schema":1,"id":"x",)", full_tail), true},
        {"no version",
         with(R"("what":"korvane/announce","schema":1,"id":"x",)", R"("name":"Ana","role":"Driving","port":9001,"car":"c","track":"t")"),
         false},
        {"own id", with(R"("what":"korvane/announce","schema":1,"id":"me",)", full_tail), false},
        {"schema 0", with(R"("what":"korvane/announce","schema":0,"id":"x",)", full_tail), false},
        {"session tag", with(R"("what":"korvane/session","schema":1,"id":"x",)", full_tail), false},
        {"unknown role",
         with(R"("what":"korvane/announce","schema":1,"id":"x",)", R"("name":"Ana","role":"Flying","port":9001,"car":"c","track":"t","version":"v")"),
         false},
        {"role as a number",
         with(R"("what":"korvane/announce","schema":1,"id":"x",)", R"("name":"Ana","role":0,"port":9001,"car":"c","track":"t","version":"v")"),
         false},
        {"port past 16 bits",
         with(R"("what":"korvane/announce","schema":1,"id":"x",)", R"("name":"Ana","role":"Idle","port":65536,"car":"c","track":"t","version":"v")"),
         false},
        {"a member twice", with(R"("what":"korvane/announce","schema":1,"id":"x","id":"y",)", full_tail), false},
        {"a name too long",
         with(R"("what":"korvane/announce","schema":1,"id":"x","name":")" + std::string(300, 'n') + R"(",)",
              R"("role":"Idle","port":1,"car":"c","track":"t","version":"v")"),
         false},
        {"not JSON", "\x01\x02", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = read_announcement(c.bytes, "me");
        EXPECT_EQ(got.has_value(), c.accepted);
    }
    const auto a = read_announcement(with(R"("what":"korvane/announce","schema":1,"id":"x",)", full_tail), "me");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->front_end, "");
    EXPECT_EQ(a->port, 9001);
    EXPECT_EQ(a->role, Role::Driving);
}

TEST(LanSequence, CountsOnlyTheGapsAhead) {
    struct Case {
        std::optional<std::uint64_t> last;
        std::uint64_t now;
        std::uint64_t missed;
    };
    const Case cases[] = {{5, 9, 3}, {9, 5, 0}, {9, 10, 0}, {9, 9, 0}, {std::nullopt, 50, 0},
                          {std::numeric_limits<std::uint64_t>::max(), 1, 0}, {0, std::numeric_limits<std::uint64_t>::max(),
                                                                              std::numeric_limits<std::uint64_t>::max() - 1}};
    for (const Case& c : cases) EXPECT_EQ(sequence_missed(c.last, c.now), c.missed) << c.now;
}

TEST(LanAnnouncement, PortAndRoleFollowTheMode) {
    struct Case {
        LanMode mode;
        std::string listen;
        std::uint16_t port;
    };
    const Case cases[] = {
        {LanMode::Watch, "0.0.0.0:9001", 9001}, {LanMode::Both, " 10.0.0.2:+9100 ", 9100},
        {LanMode::Watch, "0.0.0.0", 0},         {LanMode::Watch, "0.0.0.0:99999", 0},
        {LanMode::Watch, "0.0.0.0:", 0},        {LanMode::Watch, "0.0.0.0:90a1", 0},
        {LanMode::Share, "0.0.0.0:9001", 0},    {LanMode::Off, "0.0.0.0:9001", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(announced_port(c.mode, c.listen), c.port) << c.listen;

    EXPECT_EQ(announced_role(true, LanMode::Both), Role::Driving);
    EXPECT_EQ(announced_role(true, LanMode::OnAir), Role::Driving);
    EXPECT_EQ(announced_role(false, LanMode::Both), Role::Watching);
    EXPECT_EQ(announced_role(true, LanMode::Watch), Role::Watching);
    EXPECT_EQ(announced_role(false, LanMode::Share), Role::Idle);
    EXPECT_EQ(announced_role(true, LanMode::Off), Role::Idle);
}

TEST(LanPeers, DrivingComeFirstThenByNameThenById) {
    auto peer = [](std::string id, std::string name, Role role) {
        Peer p;
        p.id = std::move(id);
        p.name = std::move(name);
        p.role = role;
        return p;
    };
    Discovery d;
    for (Peer p : {peer("1", "Zed", Role::Idle), peer("2", "Ana", Role::Watching), peer("3", "Zoe", Role::Driving),
                   peer("4", "Ab", Role::Driving), peer("5", "Ab", Role::Driving), peer("0", "A", Role::Driving)})
        d.peers.emplace(p.id, p);
    std::vector<std::string> ids;
    for (const Peer& p : sorted_peers(d)) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "4", "5", "3", "2", "1"}));
}

TEST(LanInstanceId, IsProcessIdDashNanosecondsInLowerHex) {
    const std::string id = make_instance_id();
    // std::regex: GoogleTest's own regular expressions on Windows know no brackets.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]+-[0-9a-f]+"))) << id;
    EXPECT_NE(id.front(), '0');
}

}  // namespace
}  // namespace korvane::lan
