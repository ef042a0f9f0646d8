#include "live/session_tick.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "live_fixtures.h"
#include "live/telemetry_source.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

using testing::reading_at;
using testing::ScriptedSource;
using testing::TempFolder;

struct Rig {
    LiveState live;
    LoopState loop;
    ScriptedSource* script = nullptr;
    FakeClock clock;

    explicit Rig(bool demo = false, std::unique_ptr<LapSaver> saver = nullptr) {
        auto source = std::make_unique<ScriptedSource>();
        script = source.get();
        loop = make_loop_state(default_config(), demo, std::move(source), std::move(saver));
        loop.clock = &clock;
    }
    void play(const Reading& r) {
        script->script.push_back(r);
        run_pass(loop, live);
        clock.advance_ms(16);
    }
};

// Five readings of lap 0 and the one that crosses the line into lap 1.
std::vector<Reading> tiny_lap() {
    struct Row {
        float pos, speed, gas, brake;
        int gear;
        float fuel, lat, lon, brake_temp;
    };
    const Row rows[] = {
        {0.00f, 100, 1.0f, 0.0f, 3, 10.00f, 0.2f, 0.3f, 300},
        {0.25f, 140, 1.0f, 0.0f, 4, 9.90f, 0.1f, 0.2f, 500},
        {0.50f, 120, 0.0f, 0.8f, 4, 9.85f, 0.9f, -1.2f, 650},
        {0.75f, 80, 0.0f, 0.0f, 3, 9.85f, -1.4f, 0.0f, 400},
        {0.95f, 110, 0.6f, 0.0f, 3, 9.80f, 0.3f, 0.4f, 350},
    };
    std::vector<Reading> out;
    int t = 0;
    for (const Row& row : rows) {
        Reading r = reading_at(row.pos, 0, row.speed);
        r.car.throttle = row.gas;
        r.car.brake = row.brake;
        r.car.gear = row.gear;
        r.car.fuel_litres = row.fuel;
        r.car.acc_g = {row.lat, 1.0f, row.lon};
        r.car.brake_temp_c = {row.brake_temp, 200, 200, 200};
        r.car.tyre_core_temp_c = {80, 90, 85, 95};
        r.session.current_lap_ms = t;
        t += 1000;
        out.push_back(r);
    }
    Reading end = reading_at(0.01f, 1, 105.0f);
    end.session.last_lap_ms = 5000;
    end.session.current_lap_ms = 20;
    end.car.fuel_litres = 9.79f;
    out.push_back(end);
    return out;
}

class SavedSettings : public testing::ScratchDataFolder {};

// A setting saved while the session runs reaches the engineer and the loop on the next pass,
// without a restart; a loop that saw no save keeps the settings it was made with.
TEST_F(SavedSettings, ASavedEngineerSettingIsUsedByTheNextPass) {
    Rig rig;
    rig.play(reading_at(0.1f, 0));
    EXPECT_EQ(rig.loop.engineer.config.alerts.tyre_temp_min, default_config().alerts.tyre_temp_min);

    AppConfig saved = default_config();
    saved.alerts.tyre_temp_min = 84.0f;
    saved.alerts.tyre_temp_max = 101.0f;
    saved.pressure_unit = PressureUnit::Bar;
    saved.history_size = 90;
    ASSERT_TRUE(save_config(saved));
    EXPECT_EQ(rig.loop.engineer.config.alerts.tyre_temp_min, default_config().alerts.tyre_temp_min);

    rig.play(reading_at(0.2f, 0));
    EXPECT_EQ(rig.loop.engineer.config.alerts.tyre_temp_min, 84.0f);
    EXPECT_EQ(rig.loop.engineer.config.alerts.tyre_temp_max, 101.0f);
    EXPECT_EQ(rig.loop.engineer.config.pressure_unit, PressureUnit::Bar);
    EXPECT_EQ(rig.loop.config.history_size, 90u);

    Rig later;  // made after the save: its own settings stand
    later.loop.config.history_size = 77;
    later.play(reading_at(0.1f, 0));
    EXPECT_EQ(later.loop.config.history_size, 77u);
}

TEST(SessionTick, TheRingKeepsTheNewest9000AndDropsTheOldest) {
    Rig rig;
    for (int i = 0; i < 9005; ++i) {
        Reading r = reading_at(0.1f, 0);
        r.session.current_lap_ms = i;
        rig.play(r);
    }
    std::lock_guard lock(rig.live.mutex);
    ASSERT_EQ(rig.live.samples.size(), 9000u);
    EXPECT_EQ(rig.live.samples.oldest().time_ms, 5);
    EXPECT_EQ(rig.live.samples.newest().time_ms, 9004);
    EXPECT_EQ(rig.live.current_lap_samples, 9000u);
}

TEST(SessionTick, TheNewestReadingIsReplacedAndNeverCleared) {
    Rig rig;
    EXPECT_FALSE(rig.live.newest.has_value());
    Reading r = reading_at(0.2f, 0);
    r.fixed.driver_name = "first";
    rig.play(r);
    r.fixed.driver_name = "second";
    rig.play(r);
    EXPECT_FALSE(run_pass(rig.loop, rig.live));  // nothing new this pass
    ASSERT_TRUE(rig.live.newest.has_value());
    EXPECT_EQ(rig.live.newest->fixed.driver_name, "second");
}

TEST(SessionTick, ALapWrapAppendsOneLapWithItsFigures) {
    Rig rig;
    for (const Reading& r : tiny_lap()) rig.play(r);
    for (int i = 0; i < 3; ++i) rig.play(reading_at(0.02f + i * 0.01f, 1));

    std::lock_guard lock(rig.live.mutex);
    ASSERT_EQ(rig.live.laps.size(), 1u);
    const LapRecord& lap = *rig.live.laps[0];
    EXPECT_EQ(lap.lap_number, 1u);
    EXPECT_EQ(lap.lap_time_ms, 5000);
    EXPECT_TRUE(lap.valid);
    EXPECT_EQ(lap.car_model, "ks_test_car");
    EXPECT_EQ(lap.track_name, "test_ring");
    ASSERT_EQ(lap.telemetry_trace.size(), 5u);  // the crossing reading belongs to the next lap
    EXPECT_EQ(lap.telemetry_trace.capacity(), 5u);  // kept laps hold no spare room
    EXPECT_FLOAT_EQ(lap.max_speed, 140.0f);
    EXPECT_FLOAT_EQ(lap.avg_speed, 110.0f);
    EXPECT_FLOAT_EQ(lap.coasting_percent, 20.0f);
    EXPECT_FLOAT_EQ(lap.full_throttle_percent, 40.0f);
    EXPECT_FLOAT_EQ(lap.pedal_overlap_percent, 0.0f);
    EXPECT_FLOAT_EQ(lap.trail_braking_score, 100.0f);
    EXPECT_EQ(lap.gear_shifts, 2);
    EXPECT_NEAR(lap.fuel_used, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(lap.peak_lat_g, 1.4f);
    EXPECT_FLOAT_EQ(lap.peak_brake_g, -1.2f);
    EXPECT_FLOAT_EQ(lap.max_brake_temp[0], 650.0f);
    EXPECT_FLOAT_EQ(lap.avg_brake_temp[0], 440.0f);
    EXPECT_FLOAT_EQ(lap.avg_tyre_temp[1], 90.0f);
    EXPECT_EQ(rig.live.current_lap_samples, 4u);
    EXPECT_EQ(rig.live.best_lap_ms, 5000);
}

TEST(SessionTick, ValidityComesFromTheGameWhenItReportsItElseFromTyresOffTrack) {
    struct Case {
        const char* name;
        bool game_reports;
        bool game_flag;
        int tyres_out;
        bool valid;
    };
    const Case cases[] = {
        {"clean lap, no flag", false, true, 0, true},
        {"two tyres out is still on track", false, true, 2, true},
        {"three tyres out", false, true, 3, false},
        {"the game's flag wins", true, false, 0, false},
        {"the game forgives the tyres", true, true, 3, true},
    };
    for (const Case& c : cases) {
        Rig rig;
        auto readings = tiny_lap();
        readings[2].capabilities.lap_validity = c.game_reports;
        readings[2].session.lap_is_valid = c.game_flag;
        readings[2].car.tyres_off_track = c.tyres_out;
        readings.back().capabilities.lap_validity = c.game_reports;
        for (const Reading& r : readings) rig.play(r);
        ASSERT_EQ(rig.live.laps.size(), 1u) << c.name;
        EXPECT_EQ(rig.live.laps[0]->valid, c.valid) << c.name;
        EXPECT_EQ(rig.live.best_lap_ms, c.valid ? 5000 : 0) << c.name;
    }
}

TEST(SessionTick, SectorsAreTakenAsTheCarEntersTheNextSector) {
    Rig rig;
    auto readings = tiny_lap();
    for (std::size_t i = 0; i < readings.size(); ++i) readings[i].capabilities.sectors = true;
    readings[2].session.current_sector = 1;
    readings[2].session.last_sector_ms = 1800;
    readings[3].session.current_sector = 1;
    readings[3].session.last_sector_ms = 1800;
    readings[4].session.current_sector = 2;
    readings[4].session.last_sector_ms = 1500;
    for (const Reading& r : readings) rig.play(r);
    ASSERT_EQ(rig.live.laps.size(), 1u);
    EXPECT_EQ(rig.live.laps[0]->sectors, (std::array<std::int32_t, 3>{1800, 1500, 1700}));
    EXPECT_EQ(rig.live.best_sectors, (std::array<std::int32_t, 3>{1800, 1500, 1700}));
}

TEST(SessionTick, SectorTimesNearTheirLimitDoNotOverflowTheThird) {
    Rig rig;
    auto readings = tiny_lap();
    for (Reading& r : readings) r.capabilities.sectors = true;
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    readings[2].session.current_sector = 1;
    readings[2].session.last_sector_ms = hi;
    readings[3].session.current_sector = 1;
    readings[4].session.current_sector = 2;
    readings[4].session.last_sector_ms = hi;
    for (const Reading& r : readings) rig.play(r);
    ASSERT_EQ(rig.live.laps.size(), 1u);
    // The first two add up past the lap's time: the third is not worked out from them.
    EXPECT_EQ(rig.live.laps[0]->sectors, (std::array<std::int32_t, 3>{hi, hi, 0}));
}

TEST(SessionTick, ASessionRestartStartsOverWithoutALap) {
    Rig rig;
    for (int lap = 0; lap < 3; ++lap)
        for (float pos : {0.1f, 0.5f, 0.9f}) rig.play(reading_at(pos, lap));
    ASSERT_EQ(rig.live.laps.size(), 2u);
    rig.play(reading_at(0.05f, 0));  // the game started the session again
    rig.play(reading_at(0.10f, 0));
    EXPECT_EQ(rig.live.laps.size(), 2u);
    EXPECT_EQ(rig.live.current_lap_samples, 2u);
    for (float pos : {0.5f, 0.9f}) rig.play(reading_at(pos, 0));
    rig.play(reading_at(0.01f, 1));
    ASSERT_EQ(rig.live.laps.size(), 3u);
    EXPECT_EQ(rig.live.laps.back()->telemetry_trace.size(), 4u);  // only the restarted lap's samples
}

TEST(SessionTick, HistorySizeCapsTheLapsKeptOldestFirstOut) {
    Rig rig;
    rig.loop.config.history_size = 2;
    for (int lap = 0; lap < 5; ++lap)
        for (float pos : {0.1f, 0.6f}) rig.play(reading_at(pos, lap));
    ASSERT_EQ(rig.live.laps.size(), 2u);
    EXPECT_EQ(rig.live.laps[0]->lap_number, 3u);
    EXPECT_EQ(rig.live.laps[1]->lap_number, 4u);
}

TEST(SessionTick, ALapAFrameHoldsOutlivesItsPlaceInTheHistory) {
    Rig rig;
    rig.loop.config.history_size = 1;
    for (float pos : {0.1f, 0.6f}) rig.play(reading_at(pos, 0));
    rig.play(reading_at(0.1f, 1));

    // What a frame does: copy the pointers under the lock, read the laps after releasing it.
    std::vector<SharedLap> held;
    {
        std::lock_guard lock(rig.live.mutex);
        held = rig.live.laps;
    }
    ASSERT_EQ(held.size(), 1u);
    const LapRecord copy = *held[0];

    for (int lap = 1; lap < 4; ++lap)
        for (float pos : {0.6f, 0.1f}) rig.play(reading_at(pos, pos < 0.5f ? lap + 1 : lap));
    {
        std::lock_guard lock(rig.live.mutex);
        ASSERT_EQ(rig.live.laps.size(), 1u);
        EXPECT_NE(rig.live.laps[0], held[0]);  // dropped from the history…
    }
    EXPECT_EQ(*held[0], copy);  // …and still whole where it is held
    EXPECT_EQ(held[0]->lap_number, 1u);
    EXPECT_EQ(held[0]->telemetry_trace.size(), 2u);
}

TEST(SessionTick, TheTrackGenerationRisesOnlyWhenTheTrackChanges) {
    Rig rig;
    int loads = 0;
    rig.loop.hooks.load_track = [&loads](const Reading&) {
        ++loads;
        return TrackFiles{};
    };
    const auto generation = [&rig] {
        std::lock_guard lock(rig.live.mutex);
        return rig.live.track_generation;
    };
    Reading r = reading_at(0.1f, 0);
    r.fixed.track = "monza";
    rig.play(r);
    const std::uint64_t first = generation();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 5; ++i) rig.play(r);
    EXPECT_EQ(generation(), first);
    r.fixed.track_config = "junior";
    rig.play(r);
    EXPECT_EQ(generation(), first + 1);
    EXPECT_EQ(loads, 2);
}

TEST(SessionTick, AGameSessionIsWrittenAtTheFirstLapEndAndTheDemoNever) {
    for (const bool demo : {false, true}) {
        TempFolder root;
        auto saver = std::make_unique<LapSaver>(root.path(), [] { return std::string("2026-12-27 14:00:00"); });
        LapSaver* saving = saver.get();
        Rig rig(demo, std::move(saver));
        auto readings = tiny_lap();
        for (std::size_t i = 0; i + 1 < readings.size(); ++i) rig.play(readings[i]);
        if (!demo) saving->wait_idle();
        EXPECT_TRUE(std::filesystem::is_empty(root.path()));
        rig.play(readings.back());
        if (!demo) saving->wait_idle();
        rig.play(reading_at(0.05f, 1));  // the next tick publishes the count

        std::size_t session_files = 0, folders = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
            if (entry.is_directory()) ++folders;
            if (entry.path().filename() == "session.json") ++session_files;
        }
        if (demo) {
            EXPECT_EQ(folders, 0u);
            EXPECT_FALSE(rig.live.laps_written.has_value());
        } else {
            EXPECT_EQ(folders, 1u);
            EXPECT_EQ(session_files, 1u);
            EXPECT_EQ(rig.live.laps_written, 1u);
        }
        EXPECT_EQ(rig.live.laps.size(), 1u);
    }
}

TEST(SessionTick, WatchedLapsAreNotWrittenButStillCountedAsLaps) {
    TempFolder root;
    auto saver = std::make_unique<LapSaver>(root.path());
    LapSaver* saving = saver.get();
    Rig rig(false, std::move(saver));
    std::deque<Reading> watched;
    for (const Reading& r : tiny_lap()) watched.push_back(r);
    rig.loop.hooks.take_watched = [&watched]() -> std::optional<Reading> {
        if (watched.empty()) return std::nullopt;
        Reading r = watched.front();
        watched.pop_front();
        return r;
    };
    int offered = 0;
    rig.loop.hooks.offer_lap_record = [&offered](const Reading&, bool demo) { offered += demo ? 100 : 1; };
    for (int i = 0; i < 6; ++i) run_pass(rig.loop, rig.live);
    saving->wait_idle();
    EXPECT_EQ(rig.live.laps.size(), 1u);
    EXPECT_EQ(offered, 0);  // nobody on the network sets the user's records
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

// One lap of tiny_lap's shape that the game timed at `ms`, after `laps_before` laps.
std::vector<Reading> timed_lap(std::int32_t laps_before, std::int32_t ms) {
    std::vector<Reading> out = tiny_lap();
    for (Reading& r : out) r.session.completed_laps += laps_before;
    out.back().session.last_lap_ms = ms;
    return out;
}

TEST(SessionTick, TheRecordsFileIsWrittenOncePerBetterLapAndNeverForAWatchedOrDemoLap) {
    TempFolder root;
    const std::filesystem::path file = root.path() / "records.json";
    Rig rig;
    plug_records_store(rig.loop.hooks, open_records_store(file));
    auto drive = [&rig](std::int32_t laps_before, std::int32_t ms) {
        for (const Reading& r : timed_lap(laps_before, ms)) rig.play(r);
    };
    drive(0, 95000);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(open_records_store(file).records.begin()->second.time_ms, 95000);
    std::filesystem::remove(file);
    drive(1, 96000);  // slower: nothing written
    EXPECT_FALSE(std::filesystem::exists(file));
    drive(2, 94000);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(open_records_store(file).records.at("ks_test_car|test_ring|").time_ms, 94000);

    // A watched session's faster lap and the demo's never reach the file.
    std::filesystem::remove(file);
    std::deque<Reading> watched;
    for (const Reading& r : timed_lap(3, 60000)) watched.push_back(r);
    rig.loop.hooks.take_watched = [&watched]() -> std::optional<Reading> {
        if (watched.empty()) return std::nullopt;
        Reading r = watched.front();
        watched.pop_front();
        return r;
    };
    for (int i = 0; i < 6; ++i) run_pass(rig.loop, rig.live);
    EXPECT_FALSE(std::filesystem::exists(file));

    Rig demo(true);
    plug_records_store(demo.loop.hooks, open_records_store(file));
    for (const Reading& r : timed_lap(0, 60000)) demo.play(r);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SessionTick, QuietTimeIsPresentOnlyFromTwoSecondsWithoutData) {
    Rig rig;
    run_pass(rig.loop, rig.live);
    EXPECT_FALSE(rig.live.quiet_for.has_value());  // before any data
    rig.play(reading_at(0.1f, 0));
    rig.clock.advance_ms(1984 - 16);
    run_pass(rig.loop, rig.live);
    EXPECT_FALSE(rig.live.quiet_for.has_value());  // 1.984 s
    rig.clock.advance_ms(16);
    run_pass(rig.loop, rig.live);
    ASSERT_TRUE(rig.live.quiet_for.has_value());
    EXPECT_EQ(rig.live.quiet_for->count(), 2000);
    rig.play(reading_at(0.2f, 0));
    EXPECT_FALSE(rig.live.quiet_for.has_value());
}

TEST(SessionTick, RepaintIsAskedForANewReadingOrAChangeOfWaitingOnly) {
    Rig rig;
    int repaints = 0;
    rig.loop.hooks.request_repaint = [&repaints] { ++repaints; };
    struct Step {
        const char* what;
        bool reading;
        int then_ms;  // clock advance after the pass
        int repaints;
    };
    const Step steps[] = {
        {"nothing from the source yet", false, 16, 0},
        {"a reading", true, 16, 1},
        {"nothing new", false, 1968, 0},
        {"nothing for 1.984 s", false, 16, 0},
        {"quiet from 2 s", false, 16, 1},
        {"still quiet", false, 16, 0},
        {"data again", true, 16, 1},
        {"nothing new again", false, 16, 0},
    };
    for (const Step& step : steps) {
        if (step.reading) rig.script->script.push_back(reading_at(0.1f, 0));
        repaints = 0;
        run_pass(rig.loop, rig.live);
        EXPECT_EQ(repaints, step.repaints) << step.what;
        rig.clock.advance_ms(step.then_ms);
    }
}

TEST(SessionTick, ContentIsReloadedOnACarOrTrackChangeOnly) {
    Rig rig;
    int cars = 0, tracks = 0;
    rig.loop.hooks.load_car = [&cars](const Reading& r) {
        ++cars;
        CarFiles files;
        files.sheet.name = r.fixed.car_model;
        return files;
    };
    rig.loop.hooks.load_track = [&tracks](const Reading& r) {
        ++tracks;
        TrackFiles files;
        files.content.sections.push_back({r.fixed.track + "/" + r.fixed.track_config, 0.1f, 0.2f});
        return files;
    };
    Reading r = reading_at(0.1f, 0);
    rig.play(r);
    rig.play(r);
    r.fixed.track_config = "gp";
    rig.play(r);
    r.fixed.car_model = "other_car";
    rig.play(r);
    EXPECT_EQ(cars, 2);
    EXPECT_EQ(tracks, 2);
    EXPECT_EQ(rig.live.car_sheet.name, "other_car");
    ASSERT_EQ(rig.live.track_sections().size(), 1u);
    EXPECT_EQ(rig.live.track_sections()[0].name, "test_ring/gp");
}

TEST(SessionTick, TheEngineerRunsAfterTheUpkeepAndItsFindingsAreTimed) {
    Rig rig;
    std::uint32_t frames_seen = 0;
    rig.loop.hooks.run_engineer = [&frames_seen](EngineerState& s, const Car&, const Session&) {
        frames_seen = s.window_frames;
        Advice a;
        a.category = "Tyres";
        a.topic = "Cold";
        return std::vector<Advice>{a};
    };
    for (int i = 0; i < 157; ++i) rig.play(reading_at(0.1f, 0));
    EXPECT_EQ(frames_seen, 157u);
    EXPECT_TRUE(rig.live.live_advice.empty());
    rig.play(reading_at(0.1f, 0));
    EXPECT_EQ(rig.live.live_advice.size(), 1u);
}

TEST(SessionTick, TheSuspensionSignIsLearntOnceAndKept) {
    LiveState live;
    Car car;
    car.steer_angle = -0.5f;
    car.suspension_travel = {0.03f, 0.15f, 0.03f, 0.15f};  // right side compressed in a left turn
    for (int i = 0; i < 3; ++i) update_suspension_sign(live, car);
    EXPECT_FLOAT_EQ(live.suspension_sign, 0.0f);  // 3 × 0.06 = 0.18
    update_suspension_sign(live, car);
    EXPECT_FLOAT_EQ(live.suspension_sign, 1.0f);
    car.steer_angle = 0.5f;
    for (int i = 0; i < 50; ++i) update_suspension_sign(live, car);
    EXPECT_FLOAT_EQ(live.suspension_sign, 1.0f);
    car.steer_angle = 0.1f;  // below the steering needed: not counted
    LiveState other;
    for (int i = 0; i < 100; ++i) update_suspension_sign(other, car);
    EXPECT_FLOAT_EQ(other.suspension_sign_sum, 0.0f);
}

}  // namespace
}  // namespace korvane
