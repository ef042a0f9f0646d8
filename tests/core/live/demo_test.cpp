#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engineer/engineer.h"
#include "games/registry.h"
#include "live/demo_source.h"
#include "live/road_edge.h"
#include "live/session_tick.h"
#include "live/sources.h"
#include "live/telemetry_source.h"

namespace korvane {
namespace {

TEST(DemoCircuit, IsAClosedRoadOfBelievableSizeWithCorners) {
    const auto circuit = build_demo_circuit();
    EXPECT_EQ(circuit, build_demo_circuit());  // built once, shared
    EXPECT_GT(circuit->length_m, 3000.0f);
    EXPECT_LT(circuit->length_m, 7000.0f);
    EXPECT_GT(circuit->reference_lap_s, 80.0f);
    EXPECT_LT(circuit->reference_lap_s, 120.0f);
    EXPECT_GE(circuit->corners.size(), 8u);
    const DemoPoint& first = circuit->points.front();
    const DemoPoint& last = circuit->points.back();
    EXPECT_LT(std::hypot(first.x - last.x, first.z - last.z), 2 * circuit->spacing_m);
    float slowest = 1e9f, fastest = 0;
    for (const DemoPoint& p : circuit->points) {
        slowest = std::min(slowest, p.speed_ms * 3.6f);
        fastest = std::max(fastest, p.speed_ms * 3.6f);
    }
    EXPECT_GT(slowest, 60.0f);
    EXPECT_LT(slowest, 130.0f);
    EXPECT_GT(fastest, 220.0f);
    EXPECT_GT(circuit->points.front().speed_ms * 3.6f, 200.0f);  // the line is on a straight
}

// Drives the demo through the real session work, as the thread does, without sleeping.
struct DemoRun {
    LiveState live;
    LoopState loop;
    DemoRun() { loop = make_source_loop(default_config(), "assetto_corsa", true, nullptr); loop.hooks.write_panel_frame = nullptr; }
    void seconds(float s) {
        const int passes = static_cast<int>(s * 1000.0f / 16.0f);
        for (int i = 0; i < passes; ++i) run_pass(loop, live);
    }
};

TEST(DemoSource, LapsCompleteWithPlausibleVaryingTimes) {
    DemoRun run;
    run.seconds(6 * 60);
    std::lock_guard lock(run.live.mutex);
    ASSERT_GE(run.live.laps.size(), 3u);
    std::int32_t quickest = 1 << 30, slowest = 0;
    for (const SharedLap& shared : run.live.laps) {
        const LapRecord& lap = *shared;
        EXPECT_GT(lap.lap_time_ms, 85'000);
        EXPECT_LT(lap.lap_time_ms, 110'000);
        EXPECT_GT(lap.telemetry_trace.size(), 5000u);
        EXPECT_EQ(lap.car_model, "demo_gt3");
        quickest = std::min(quickest, lap.lap_time_ms);
        slowest = std::max(slowest, lap.lap_time_ms);
    }
    EXPECT_GT(slowest - quickest, 100);  // not a metronome
    EXPECT_GT(run.live.best_lap_ms, 0);
    const LapRecord& lap = *run.live.laps.back();
    EXPECT_GT(lap.max_speed, 200.0f);
    EXPECT_GT(lap.gear_shifts, 20);
    EXPECT_GT(lap.fuel_used, 1.0f);
    EXPECT_LT(lap.fuel_used, 5.0f);
    EXPECT_GT(lap.avg_tyre_temp[0], 60.0f);
    EXPECT_LT(lap.avg_tyre_temp[0], 110.0f);
    EXPECT_GT(lap.max_brake_temp[0], 300.0f);
    EXPECT_GT(lap.avg_ride_height[0], 0.02f);
    // The track the screens read comes from the demo circuit itself.
    EXPECT_FALSE(run.live.track_content.ai_line.empty());
    EXPECT_FALSE(run.live.track_sections().empty());
    EXPECT_FALSE(run.live.pit_lane.points.empty());
    EXPECT_NE(run.live.circuit_line.side, 0);  // learnt from the first full lap
    EXPECT_TRUE(collect_roadside_points(run.live.circuit_line).has_value());
    EXPECT_NE(run.live.suspension_sign, 0.0f);
    EXPECT_FALSE(run.live.laps_written.has_value());
}

TEST(DemoSource, EveryChannelTheScreensReadMovesWithinItsRange) {
    DemoSource demo(build_demo_circuit(), 16);
    struct Range {
        float low = 1e9f, high = -1e9f;
        void add(float v) { low = std::min(low, v), high = std::max(high, v); }
    };
    Range speed, throttle, brake, gear, rpm, steer, lat, lon, slip, core, inner, outer, pressure, wear, brake_c,
        pad, fuel, ride, ffb, load, travel;
    for (int i = 0; i < 2 * 6250; ++i) {  // a little over two laps
        const Reading r = demo.next();
        const Car& c = r.car;
        speed.add(c.speed_kmh), throttle.add(c.throttle), brake.add(c.brake), gear.add(static_cast<float>(c.gear));
        rpm.add(static_cast<float>(c.rpm)), steer.add(c.steer_angle), lat.add(c.acc_g[0]), lon.add(c.acc_g[2]);
        slip.add(c.wheel_slip[0]), core.add(c.tyre_core_temp_c[3]), inner.add(c.tyre_temp_inner_c[1]);
        outer.add(c.tyre_temp_outer_c[1]), pressure.add(c.tyre_pressure_psi[2]), wear.add(c.tyre_wear[1]);
        brake_c.add(c.brake_temp_c[0]), pad.add(c.brake_pad_mm[0]), fuel.add(c.fuel_litres);
        ride.add(c.ride_height_m[0]), ffb.add(c.force_feedback), load.add(c.wheel_load[1]);
        travel.add(c.suspension_travel[2]);
        ASSERT_TRUE(std::isfinite(c.speed_kmh) && std::isfinite(c.tyre_core_temp_c[0]));
        ASSERT_GE(r.session.track_position, 0.0f);
        ASSERT_LT(r.session.track_position, 1.0f);
    }
    auto moves = [](const Range& r, float low, float high) { return r.low >= low && r.high <= high && r.high > r.low; };
    EXPECT_TRUE(moves(speed, 60, 280));
    EXPECT_TRUE(moves(throttle, 0, 1) && throttle.low < 0.01f && throttle.high > 0.99f);
    EXPECT_TRUE(moves(brake, 0, 1) && brake.high > 0.9f);
    EXPECT_TRUE(moves(gear, 1, 6) && gear.low <= 3 && gear.high == 6);
    EXPECT_TRUE(moves(rpm, 1000, 8500));
    EXPECT_TRUE(moves(steer, -1, 1) && steer.low < -0.15f && steer.high > 0.15f);
    EXPECT_TRUE(moves(lat, -2, 2) && lat.low < -1.0f && lat.high > 1.0f);
    EXPECT_TRUE(moves(lon, -2, 1.5f) && lon.low < -1.2f);
    EXPECT_TRUE(moves(slip, 0, 1));
    EXPECT_TRUE(moves(core, 40, 115));
    EXPECT_TRUE(moves(inner, 40, 125) && moves(outer, 40, 125));
    EXPECT_TRUE(moves(pressure, 22, 31));
    EXPECT_TRUE(moves(wear, 95, 100));
    EXPECT_TRUE(moves(brake_c, 20, 900) && brake_c.high > 300);
    Range warm_disc;  // after the first lap the discs keep their heat down the straights
    for (int i = 0; i < 6250; ++i) warm_disc.add(demo.next().car.brake_temp_c[0]);
    EXPECT_GT(warm_disc.low, 120.0f);
    EXPECT_LT(warm_disc.high, 700.0f);
    EXPECT_TRUE(moves(pad, 20, 30));
    EXPECT_TRUE(moves(fuel, 0, 120));
    EXPECT_TRUE(moves(ride, 0.01f, 0.1f));
    EXPECT_TRUE(moves(ffb, 0, 1.5f));
    EXPECT_TRUE(moves(load, 100, 15000));
    EXPECT_TRUE(moves(travel, 0.005f, 0.12f));
}

// The demo's second lap, the first flying one, reading by reading.
std::vector<Reading> demo_flying_lap() {
    DemoSource demo(build_demo_circuit(), 16);
    std::vector<Reading> lap;
    for (Reading r = demo.next(); r.session.completed_laps < 2; r = demo.next())
        if (r.session.completed_laps == 1) lap.push_back(r);
    return lap;
}

TEST(DemoSource, SqueezesTheThrottleOnFromTheApexAndBarelyOverlapsThePedals) {
    const std::vector<Reading> lap = demo_flying_lap();
    ASSERT_GT(lap.size(), 5000u);
    std::size_t squeezes = 0, partial = 0, overlap = 0;
    std::size_t last_low = 0;
    bool full = true;
    for (std::size_t i = 0; i < lap.size(); ++i) {
        const float throttle = lap[i].car.throttle, brake = lap[i].car.brake;
        if (throttle < 0.2f) last_low = i;
        if (!full && throttle >= 0.95f && last_low > 0) {
            ++squeezes;
            EXPECT_GE(static_cast<float>(i - last_low) * 0.016f, 0.4f) << "at " << lap[i].session.track_position;
        }
        full = throttle >= 0.95f;
        partial += throttle > 0.15f && throttle < 0.85f ? 1 : 0;
        overlap += throttle >= 0.05f && brake >= 0.05f ? 1 : 0;
    }
    EXPECT_GE(squeezes, 8u);                 // one out of most corners
    EXPECT_GT(partial * 100, lap.size() * 7);  // partial throttle through the long bends
    EXPECT_LT(overlap * 100, lap.size());      // a lift, then the brake
}

TEST(DemoSource, CombinedBrakingAndTurningTradeOffOnAnEllipse) {
    const std::vector<Reading> lap = demo_flying_lap();
    float left = 0, right = 0, braking = 0;
    for (const Reading& r : lap) {
        right = std::max(right, r.car.acc_g[0]);
        left = std::min(left, r.car.acc_g[0]);
        braking = std::min(braking, r.car.acc_g[2]);
    }
    ASSERT_TRUE(left < -1.0f && right > 1.0f && braking < -1.2f);
    std::size_t outside = 0, combined = 0;
    for (const Reading& r : lap) {
        const float lat = r.car.acc_g[0] / (r.car.acc_g[0] > 0 ? right : -left);
        const float lon = r.car.acc_g[2] / -braking;
        if (lon >= 0) continue;
        outside += lat * lat + lon * lon > 1.15f ? 1 : 0;     // a box's corners
        combined += lon < -0.4f && std::abs(lat) > 0.4f ? 1 : 0;  // trail braking, not a cross
    }
    EXPECT_LT(outside * 100, lap.size());
    EXPECT_GT(combined * 100, lap.size() * 3);
}

// The SETUP screen believes the reading: the demo must not say Assetto Corsa keeps no setups.
TEST(DemoSource, KeepsSetupsLikeTheAssettoCorsaRowItStandsInFor) {
    DemoSource demo(build_demo_circuit(), 16);
    EXPECT_EQ(demo.next().capabilities.setups, assetto_corsa_capabilities().setups);
    EXPECT_TRUE(demo.next().capabilities.setups);
}

TEST(DemoSource, IsTheSameOnEveryRun) {
    DemoSource a(build_demo_circuit(), 16), b(build_demo_circuit(), 16);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(a.next(), b.next());
}

TEST(DemoSource, SometimesTripsOverTheKerbsAndTheLapIsThenInvalid) {
    DemoSource demo(build_demo_circuit(), 16);
    Reading before = demo.next();
    std::size_t laps = 0, invalid = 0, excursions = 0;
    while (laps < 25) {
        const Reading r = demo.next();
        if (r.car.tyres_off_track > 2 && before.car.tyres_off_track <= 2) ++excursions;
        if (r.session.completed_laps > before.session.completed_laps) {
            ++laps;
            invalid += before.session.lap_is_valid ? 0 : 1;
            EXPECT_TRUE(r.session.lap_is_valid);  // every lap starts clean
        }
        before = r;
    }
    EXPECT_GE(invalid, 1u);
    EXPECT_LT(invalid, laps / 2);
    EXPECT_EQ(excursions, invalid);
}

}  // namespace
}  // namespace korvane
