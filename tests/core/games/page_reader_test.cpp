#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/file_cutter.h"
#include "support/temp_folder.h"
#include "games/ac_reader.h"
#include "games/acc_reader.h"
#include "games/registry.h"
#include "page_writer.h"

namespace korvane::games {
namespace {

using korvane::testing::PageWriter;
using korvane::testing::TempFolder;

void publish(const TempFolder& dir, const PageWriter& physics, const PageWriter& graphics,
             const PageWriter& statics) {
    physics.save(dir.path() / "acpmf_physics");
    graphics.save(dir.path() / "acpmf_graphics");
    statics.save(dir.path() / "acpmf_static");
}

Reading expected_ac_reading() {
    Reading r;
    Car& c = r.car;
    c.speed_kmh = 180.5F;
    c.rpm = 6500;
    c.gear = 3;
    c.throttle = 0.75F;
    c.brake = 0.125F;
    c.clutch = 0.9F;
    c.steer_angle = -0.25F;
    c.fuel_litres = 41.5F;
    c.acc_g = {1.5F, 0.98F, -0.5F};
    c.wheel_slip = {0.01F, 0.02F, 0.03F, 0.04F};
    c.wheel_load = {3000, 3100, 3200, 3300};
    c.tyre_pressure_psi = {27.1F, 27.2F, 26.3F, 26.4F};
    c.tyre_wear = {98.5F, 98.4F, 99.1F, 99.0F};
    c.tyre_core_temp_c = {85, 86, 80, 81};
    c.tyre_temp_inner_c = {90, 91, 84, 85};
    c.tyre_temp_middle_c = {88, 89, 82, 83};
    c.tyre_temp_outer_c = {86, 87, 80, 81};
    c.brake_temp_c = {450, 460, 300, 310};
    c.camber_rad = {-0.05F, -0.04F, -0.03F, -0.02F};
    c.suspension_travel = {0.051F, 0.052F, 0.061F, 0.062F};
    c.ride_height_m = {0.045F, 0.065F};
    c.brake_bias = 0.58F;
    c.air_temp_c = 22.5F;
    c.road_temp_c = 31.5F;
    c.tc = 0.2F;
    c.abs = 0.3F;
    c.damage = {1, 2, 3, 4, 5};
    c.tyres_off_track = 2;
    c.reference_delta_s = -0.35F;
    c.force_feedback = 1.05F;
    c.pit_limiter = true;

    Session& s = r.session;
    s.status = SessionStatus::Live;
    s.kind = SessionKind::Race;
    s.completed_laps = 7;
    s.total_laps = 20;
    s.position = 3;
    s.current_lap_ms = 45678;
    s.last_lap_ms = 92456;
    s.best_lap_ms = 91234;
    s.session_time_left_ms = 600000;
    s.current_sector = 1;
    s.last_sector_ms = 30123;
    s.track_position = 0.4375F;
    s.distance_travelled_m = 12345.5F;
    s.car_position_m = {-120.5F, 4.25F, 310.75F};
    s.surface_grip = 0.98F;
    s.wind_speed_kmh = 12.5F;
    s.wind_direction_deg = 270;
    s.compound = "Semislicks (SM)";
    s.in_pit_lane = false;
    s.lap_is_valid = true;

    Fixed& f = r.fixed;
    f.car_model = "ks_mazda_mx5_cup";
    f.track = "magione";
    f.track_config = "layout_gp";
    f.driver_name = "J\xC3\xBCrgen Rossi";
    f.sector_count = 3;
    f.max_rpm = 7500;
    f.max_fuel_litres = 45;
    f.track_length_m = 3400.5F;

    r.capabilities = assetto_corsa_capabilities();
    return r;
}

TEST(AcReader, ReadsEveryFieldFromTheDocumentedPlaces) {
    TempFolder dir;
    publish(dir, testing::ac_physics_page(0), testing::ac_graphics_page(0), testing::ac_static_page());
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect()) << reader->connect().error();
    auto read = reader->read();
    ASSERT_TRUE(read) << read.error();
    ASSERT_TRUE(read->has_value());
    const GameRead& got = **read;
    EXPECT_EQ(got.reading.car, expected_ac_reading().car);
    EXPECT_EQ(got.reading.session, expected_ac_reading().session);
    EXPECT_EQ(got.reading.fixed, expected_ac_reading().fixed);
    EXPECT_EQ(got.reading.capabilities, expected_ac_reading().capabilities);
    EXPECT_EQ(got.physics_packet, 1000);
    EXPECT_EQ(got.graphics_packet, 500);
    EXPECT_TRUE(got.new_data);
}

TEST(AcReader, LargerMappingsAreReadFromTheStart) {
    // Linux bridges publish 2048-byte files; the trailing bytes are ignored.
    TempFolder dir;
    publish(dir, testing::ac_physics_page(0, 2048), testing::ac_graphics_page(0, 2048),
            testing::ac_static_page(u"1.7", 2048));
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    auto read = reader->read();
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ((*read)->reading, expected_ac_reading());
}

TEST(AcReader, ReportsWhenTheGamePublishedNothingNew) {
    TempFolder dir;
    publish(dir, testing::ac_physics_page(0), testing::ac_graphics_page(0), testing::ac_static_page());
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    ASSERT_TRUE((*reader->read())->new_data);
    EXPECT_FALSE((*reader->read())->new_data);

    // The mapping is shared: a rewrite of the file's bytes is seen without reconnecting.
    testing::ac_graphics_page(1).save(dir.path() / "acpmf_graphics");
    auto moved = reader->read();
    ASSERT_TRUE(moved && moved->has_value());
    EXPECT_TRUE((*moved)->new_data);
    EXPECT_EQ((*moved)->reading.session.completed_laps, 8);
}

TEST(AcReader, FollowsPagesThatArePublishedAnew) {
    TempFolder dir;
    publish(dir, testing::ac_physics_page(0), testing::ac_graphics_page(0), testing::ac_static_page());
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    ASSERT_TRUE(reader->read());
    ASSERT_TRUE(reader->read());  // nothing new, the same files: still connected

    // The publisher starts again: the old file is removed and a new one takes its name.
    std::filesystem::remove(dir.path() / "acpmf_graphics");
    testing::ac_graphics_page(3).save(dir.path() / "acpmf_graphics");
    auto stale = reader->read();
    ASSERT_FALSE(stale);
    EXPECT_EQ(stale.error(), "Assetto Corsa: the pages were published anew; connecting again");
    EXPECT_FALSE(reader->is_connected());

    ASSERT_TRUE(reader->connect());
    auto fresh = reader->read();
    ASSERT_TRUE(fresh && fresh->has_value());
    EXPECT_EQ((*fresh)->reading.session.completed_laps, 10);
}

TEST(AcReader, APageCutShortUnderItsMappingIsADisconnectNotACrash) {
    // A bridge that restarts may truncate its files while they are mapped; copying from the
    // lost tail would kill the process.
    for (const char* page : {"acpmf_physics", "acpmf_graphics", "acpmf_static"}) {
        TempFolder dir;
        publish(dir, testing::ac_physics_page(0), testing::ac_graphics_page(0), testing::ac_static_page());
        auto reader = make_ac_reader(dir.path());
        ASSERT_TRUE(reader->connect());
        ASSERT_TRUE(reader->read()) << page;

        std::filesystem::resize_file(dir.path() / page, 0);
        auto cut = reader->read();
        ASSERT_FALSE(cut) << page;
        EXPECT_EQ(cut.error(), "Assetto Corsa: the pages were cut short; connecting again");
        EXPECT_FALSE(reader->is_connected());

        publish(dir, testing::ac_physics_page(1), testing::ac_graphics_page(1), testing::ac_static_page());
        ASSERT_TRUE(reader->connect()) << page;
        auto again = reader->read();
        ASSERT_TRUE(again && again->has_value()) << page;
        EXPECT_EQ((*again)->reading.session.completed_laps, 8);
    }
}

#ifndef _WIN32
// The look at the file's size comes before the copy; a publisher cutting its file in
// between still killed the program with SIGBUS. Cut in a loop while reading: every read is a
// reading, nothing yet, or "cut short", and the reader connects again.
TEST(AcReader, APageCutWhileItIsReadNeverEndsTheProgram) {
    TempFolder dir;
    publish(dir, testing::ac_physics_page(0), testing::ac_graphics_page(0), testing::ac_static_page());
    const auto physics = dir.path() / "acpmf_physics";
    testing::FileCutter cutter(physics, std::filesystem::file_size(physics));
    auto reader = make_ac_reader(dir.path());
    int cut_short = 0;
    for (int i = 0; i < 20000; ++i) {
        if (!reader->is_connected() && !reader->connect()) continue;
        const auto read = reader->read();
        if (!read) {
            EXPECT_EQ(read.error(), "Assetto Corsa: the pages were cut short; connecting again");
            ++cut_short;
        }
    }
    cutter.stop();
    EXPECT_GT(cut_short, 0);
}
#endif

TEST(AcReader, TextsAreCutToTheirLimitsOnACharacterBoundary) {
    TempFolder dir;
    // 31 ASCII letters then "é" (2 bytes in UTF-8): the compound keeps 31 bytes.
    std::u16string compound(31, u'a');
    compound += u"\u00e9xyz";
    auto graphics = testing::ac_graphics_page(0);
    graphics.wide(176, 33, compound);
    // A lone surrogate in the car id becomes U+FFFD.
    auto statics = testing::ac_static_page();
    statics.wide(68, 33, std::u16string(u"car") + char16_t(0xD800) + u"x");
    // A name that fills its whole array has no terminator and still ends there.
    statics.wide(134, 33, std::u16string(33, u't'));
    publish(dir, testing::ac_physics_page(0), graphics, statics);
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    const Reading r = (*reader->read())->reading;
    EXPECT_EQ(r.session.compound, std::string(31, 'a'));
    EXPECT_EQ(r.fixed.car_model, "car\xEF\xBF\xBDx");
    EXPECT_EQ(r.fixed.track, std::string(33, 't'));
}

TEST(AcReader, ReverseAndNeutralFollowThePageGearMinusOne) {
    TempFolder dir;
    for (auto [page_gear, gear] : {std::pair{0, -1}, {1, 0}, {2, 1}, {8, 7}}) {
        auto physics = testing::ac_physics_page(0);
        physics.i32(16, page_gear);
        publish(dir, physics, testing::ac_graphics_page(0), testing::ac_static_page());
        auto reader = make_ac_reader(dir.path());
        ASSERT_TRUE(reader->connect());
        EXPECT_EQ((*reader->read())->reading.car.gear, gear) << page_gear;
    }
}

TEST(AcReader, UnknownEnumerationCodesReadAsOffAndUnknown) {
    TempFolder dir;
    auto graphics = testing::ac_graphics_page(0);
    graphics.i32(4, 9).i32(8, -1);
    publish(dir, testing::ac_physics_page(0), graphics, testing::ac_static_page());
    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    const Session s = (*reader->read())->reading.session;
    EXPECT_EQ(s.status, SessionStatus::Off);
    EXPECT_EQ(s.kind, SessionKind::Unknown);
}

TEST(AcReader, RefusesPagesItCannotTrust) {
    struct Case {
        const char* what;
        std::size_t physics, graphics, statics;
        std::u16string version;
        const char* skip;  // a page not published
        std::string error;
    } cases[] = {
        {"wrong version", 580, 296, 684, u"1.6", "", "Assetto Corsa: shared-memory version \"1.6\" is not one this reader knows"},
        {"zeroed static page", 580, 296, 684, u"", "", "Assetto Corsa: the game has not filled its pages yet"},
        {"short physics", 579, 296, 684, u"1.7", "", "Assetto Corsa: acpmf_physics holds 579 bytes, 580 are needed"},
        {"short graphics", 580, 100, 684, u"1.7", "", "Assetto Corsa: acpmf_graphics holds 100 bytes, 296 are needed"},
        {"short static", 580, 296, 683, u"1.7", "", "Assetto Corsa: acpmf_static holds 683 bytes, 684 are needed"},
        {"missing graphics", 580, 296, 684, u"1.7", "acpmf_graphics", "Assetto Corsa: acpmf_graphics is not published"},
        {"ACC's version", 580, 296, 684, u"1.9", "", "Assetto Corsa: shared-memory version \"1.9\" is not one this reader knows"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        publish(dir, testing::ac_physics_page(0, c.physics), testing::ac_graphics_page(0, c.graphics),
                testing::ac_static_page(c.version, c.statics));
        if (*c.skip) std::filesystem::remove(dir.path() / c.skip);
        auto reader = make_ac_reader(dir.path());
        auto connected = reader->connect();
        ASSERT_FALSE(connected) << c.what;
        EXPECT_EQ(connected.error(), c.error) << c.what;
        EXPECT_FALSE(reader->is_connected());
        auto read = reader->read();
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), "Assetto Corsa: not connected");
    }
}

TEST(AccReader, ReadsItsOwnFieldsAndLeavesUnreportedOnesAtZero) {
    TempFolder dir;
    publish(dir, testing::acc_physics_page(), testing::acc_graphics_page(), testing::acc_static_page());
    auto reader = make_acc_reader(dir.path());
    ASSERT_TRUE(reader->connect()) << reader->connect().error();
    auto read = reader->read();
    ASSERT_TRUE(read && read->has_value());
    const Reading r = (*read)->reading;

    Reading want = expected_ac_reading();
    Car& c = want.car;
    c.tc = 0.6F;
    c.abs = 0.1F;
    c.tc_in_action = 0.6F;
    c.abs_in_action = 0.1F;
    c.tc_level = 4;
    c.abs_level = 3;
    c.brake_pad_mm = {28.5F, 28.0F, 27.5F, 27.0F};
    c.brake_disc_mm = {32.5F, 32.0F, 31.5F, 31.0F};
    c.reference_delta_s = -1.25F;
    c.wheel_load = {};
    c.tyre_wear = {};
    c.tyre_temp_inner_c = {};
    c.tyre_temp_middle_c = {};
    c.tyre_temp_outer_c = {};
    c.camber_rad = {};
    c.ride_height_m = {};

    Session& s = want.session;
    s.status = SessionStatus::Paused;
    s.kind = SessionKind::HotStint;
    s.completed_laps = 12;
    s.total_laps = 0;
    s.position = 5;
    s.current_lap_ms = 30500;
    s.last_lap_ms = 101250;
    s.best_lap_ms = 100999;
    s.session_time_left_ms = 1800000;
    s.current_sector = 2;
    s.last_sector_ms = 33000;
    s.track_position = 0.875F;
    s.distance_travelled_m = 54321;
    s.car_position_m = {70.5F, -1.5F, 8.25F};
    s.surface_grip = 0.96F;
    s.compound = "DHE2020";
    s.in_pit_lane = true;
    s.fuel_per_lap = 2.75F;
    s.tc_cut = 2;
    s.engine_map = 1;
    s.lap_is_valid = false;

    Fixed& f = want.fixed;
    f.car_model = "porsche_991ii_gt3_r";
    f.track = "monza";
    f.track_config = "";
    f.driver_name = "Ana";
    f.track_length_m = 0;
    want.capabilities = competizione_capabilities();

    // Wind comes in m/s and radians; the reading keeps km/h and degrees.
    EXPECT_NEAR(r.session.wind_speed_kmh, 18.0F, 1e-4);
    EXPECT_NEAR(r.session.wind_direction_deg, 180.0F, 1e-3);
    s.wind_speed_kmh = r.session.wind_speed_kmh;
    s.wind_direction_deg = r.session.wind_direction_deg;

    EXPECT_EQ(r.car, want.car);
    EXPECT_EQ(r.session, want.session);
    EXPECT_EQ(r.fixed, want.fixed);
    EXPECT_EQ(r.capabilities, want.capabilities);
}

TEST(AccReader, PlayerPositionNeedsThePlayerInTheListedRows) {
    TempFolder dir;
    auto graphics = testing::acc_graphics_page();
    graphics.i32(252, 2);  // the player's row (the third) is past the listed count
    publish(dir, testing::acc_physics_page(), graphics, testing::acc_static_page());
    auto reader = make_acc_reader(dir.path());
    ASSERT_TRUE(reader->connect());
    EXPECT_EQ((*reader->read())->reading.session.car_position_m, (std::array<float, 3>{}));

    graphics.i32(252, 100000);  // an absurd count reads no further than the table
    publish(dir, testing::acc_physics_page(), graphics, testing::acc_static_page());
    EXPECT_EQ((*reader->read())->reading.session.car_position_m, (std::array<float, 3>{70.5F, -1.5F, 8.25F}));
}

TEST(AccReader, AcceptsItsVersionsAndRefusesOthersAndShortPages) {
    for (auto [version, ok] : {std::pair{u"1.8", true}, {u"1.9", true}, {u"1.7", false}, {u"2.0", false}}) {
        TempFolder dir;
        publish(dir, testing::acc_physics_page(), testing::acc_graphics_page(), testing::acc_static_page(version));
        EXPECT_EQ(make_acc_reader(dir.path())->connect().has_value(), ok);
    }
    TempFolder dir;
    // An Assetto Corsa sized graphics page is too small for ACC.
    publish(dir, testing::acc_physics_page(), testing::acc_graphics_page(296), testing::acc_static_page());
    auto connected = make_acc_reader(dir.path())->connect();
    ASSERT_FALSE(connected);
    EXPECT_EQ(connected.error(), "Assetto Corsa Competizione: acpmf_graphics holds 296 bytes, 1588 are needed");
}

}  // namespace
}  // namespace korvane::games
