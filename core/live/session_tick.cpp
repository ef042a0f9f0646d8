#include "live/session_tick.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "live/lap_figures.h"
#include "live/road_edge.h"
#include "overlay/panel_builder.h"

namespace korvane {
namespace {

constexpr auto k_quiet_after = std::chrono::milliseconds(2000);

std::string track_key(const Fixed& fixed) { return fixed.track + '\x01' + fixed.track_config; }

// Whether `key` is track_key(fixed), without building it on every reading.
bool is_track_key(std::string_view key, const Fixed& fixed) {
    const std::size_t cut = fixed.track.size();
    return key.size() == cut + 1 + fixed.track_config.size() && key.substr(0, cut) == fixed.track &&
           key[cut] == '\x01' && key.substr(cut + 1) == fixed.track_config;
}

// Sector times as the game reports them: each sector's time appears in last_sector_ms
// as the car enters the next one.
void follow_sectors(LapTracker& lap, const Reading& reading) {
    const std::int32_t sector = reading.session.current_sector;
    if (reading.capabilities.sectors && lap.sector >= 0 && lap.sector < 2 && sector == lap.sector + 1 &&
        reading.session.last_sector_ms > 0)
        lap.sectors[static_cast<std::size_t>(lap.sector)] = reading.session.last_sector_ms;
    lap.sector = sector;
}

void start_lap(LapTracker& lap, bool seen_start) {
    lap.seen_start = seen_start;
    lap.trace.clear();
    lap.game_says_valid = true;
    lap.off_track = false;
    lap.sectors = {};
}

LapFacts lap_facts(const LapTracker& lap, const Reading& at_end) {
    LapFacts facts;
    facts.lap_number = static_cast<std::uint32_t>(std::max(0, at_end.session.completed_laps));
    facts.lap_time_ms = std::max(0, at_end.session.last_lap_ms);
    // The game's own verdict where it gives one, else no moment with more than two tyres out.
    facts.valid = at_end.capabilities.lap_validity ? lap.game_says_valid : !lap.off_track;
    if (at_end.capabilities.sectors && at_end.fixed.sector_count == 3) {
        facts.sectors = lap.sectors;
        // The two sector times come from the game and may add up past 32 bits.
        const std::int64_t first_two = std::int64_t{facts.sectors[0]} + facts.sectors[1];
        if (facts.sectors[0] > 0 && facts.sectors[1] > 0 && facts.lap_time_ms > first_two)
            facts.sectors[2] = static_cast<std::int32_t>(facts.lap_time_ms - first_two);
        else if (at_end.session.last_sector_ms > 0)
            facts.sectors[2] = at_end.session.last_sector_ms;
    }
    return facts;
}

void update_bests(LiveState& live, const LapRecord& lap) {
    if (!lap.valid) return;
    if (lap.lap_time_ms > 0 && (live.best_lap_ms <= 0 || lap.lap_time_ms < live.best_lap_ms))
        live.best_lap_ms = lap.lap_time_ms;
    for (std::size_t i = 0; i < 3; ++i)
        if (lap.sectors[i] > 0 && (live.best_sectors[i] <= 0 || lap.sectors[i] < live.best_sectors[i]))
            live.best_sectors[i] = lap.sectors[i];
}

float measured_fuel_per_lap(const LoopState& loop, const Reading& reading) {
    if (reading.session.fuel_per_lap > 0) return reading.session.fuel_per_lap;
    const auto& laps = loop.upkeep.fuel_per_lap;
    if (laps.empty()) return 0.0f;
    return std::accumulate(laps.begin(), laps.end(), 0.0f) / static_cast<float>(laps.size());
}

}  // namespace

void update_suspension_sign(LiveState& live, const Car& car) {
    if (live.suspension_sign != 0 || std::abs(car.steer_angle) < 0.15f) return;
    const auto& t = car.suspension_travel;
    live.suspension_sign_sum += car.steer_angle * ((t[0] + t[2]) / 2 - (t[1] + t[3]) / 2);
    if (std::abs(live.suspension_sign_sum) >= 0.2f) live.suspension_sign = live.suspension_sign_sum > 0 ? 1.0f : -1.0f;
}

void run_session_tick(LoopState& loop, LiveState& live, const Reading& reading, bool watched) {
    // Content is read from disk before the lock is taken.
    std::optional<CarFiles> car_files;
    const bool car_changed = !loop.car_handled || *loop.car_handled != reading.fixed.car_model;
    if (car_changed) {
        car_files = loop.hooks.load_car ? loop.hooks.load_car(reading) : CarFiles{};
        loop.car_handled = reading.fixed.car_model;
        loop.car_targets = car_files->pressure_targets;
    }
    std::optional<TrackFiles> track_files;
    if (!loop.track_handled || !is_track_key(*loop.track_handled, reading.fixed)) {
        track_files = loop.hooks.load_track ? loop.hooks.load_track(reading) : TrackFiles{};
        loop.track_handled = track_key(reading.fixed);
    }
    ++loop.readings;

    // The lap that ends here is the loop's own; its figures are worked out before the lock.
    LapTracker& lap = loop.lap;
    const std::int32_t laps_now = reading.session.completed_laps;
    const bool first = !lap.completed_laps.has_value();
    const bool ended = !first && laps_now > *lap.completed_laps;
    const bool restarted = !first && laps_now < *lap.completed_laps;
    // Made once, then shared by the history, the saver and any screen that holds it.
    SharedLap finished;
    const bool learn_side = ended && lap.seen_start;
    if (ended) {
        // A kept lap holds only its own samples. The loop keeps the grown buffer for the next
        // lap, whose samples then go into memory already touched instead of growing afresh.
        LapRecord record = build_lap_record(std::vector<TelemetryPoint>(lap.trace.begin(), lap.trace.end()),
                                            reading, lap_facts(lap, reading), frame_weight(loop.config.update_rate));
        finished = std::make_shared<const LapRecord>(std::move(record));
    }
    const bool save_lap = finished && loop.saver && !loop.demo && !watched;
    const TelemetryPoint sample = sample_from_reading(reading);

    // The engineer works on the loop's own state only, so its pass keeps the lock free.
    run_engineer_upkeep(loop.engineer, loop.upkeep, reading, car_changed, loop.car_targets);
    std::vector<Advice> findings;
    if (loop.hooks.run_engineer) findings = loop.hooks.run_engineer(loop.engineer, reading.car, reading.session);
    const std::vector<Advice>& advice =
        loop.advice.step(std::move(findings), loop.config.update_rate, &loop.engineer.spare_findings);

    std::optional<PanelFrame> frame;
    {
        std::lock_guard lock(live.mutex);
        if (car_files) {
            live.car_sheet = std::move(car_files->sheet);
            live.car_shape = std::move(car_files->shape);
            live.ideal_hot_pressures = car_files->pressure_targets;
        }
        if (track_files) {
            live.track_content = std::move(track_files->content);
            live.circuit_line = std::move(track_files->line);
            live.pit_lane = std::move(track_files->pit_lane);
            ++live.track_generation;
        }

        live.newest = reading;
        live.samples.push(sample);

        if (finished) {
            if (learn_side) {
                const auto side_before = live.circuit_line.side;
                learn_circuit_side(live.circuit_line, finished->telemetry_trace);
                if (live.circuit_line.side != side_before) ++live.track_generation;
            }
            update_bests(live, *finished);
            live.laps.push_back(finished);
            const std::size_t keep = std::max<std::uint64_t>(1, loop.config.history_size);
            if (live.laps.size() > keep)
                live.laps.erase(live.laps.begin(), live.laps.end() - static_cast<std::ptrdiff_t>(keep));
        }
        if (first || ended || restarted) {
            start_lap(lap, ended);
            live.current_lap_samples = 1;
        } else {
            live.current_lap_samples = std::min(live.current_lap_samples + 1, live.samples.size());
        }
        lap.completed_laps = laps_now;
        if (lap.trace.size() < k_max_lap_trace) lap.trace.push_back(sample);
        lap.game_says_valid = lap.game_says_valid && reading.session.lap_is_valid;
        lap.off_track = lap.off_track || reading.car.tyres_off_track > 2;
        follow_sectors(lap, reading);

        update_suspension_sign(live, reading.car);

        // Assigned, not moved: the strings of the last reading's copy are written over.
        live.live_advice = advice;

        if (loop.hooks.write_panel_frame) {
            // Only the blocks are read; the overlay's addresses and names are not copied.
            OverlayConfig overlay;
            overlay.show_telemetry = live.lan.show_telemetry;
            overlay.show_engineer = live.lan.show_engineer;
            overlay.show_session = live.lan.show_session;
            overlay.show_timing = live.lan.show_timing;
            overlay.show_fuel = live.lan.show_fuel;
            const PanelFigures figures{live.best_lap_ms, measured_fuel_per_lap(loop, reading),
                                       loop.engineer.fuel_laps_left};
            frame = build_panel_frame(&reading, live.live_advice, figures, overlay);
        }

        if (loop.saver && loop.saver->laps_written() > 0)
            live.laps_written = static_cast<std::uint32_t>(loop.saver->laps_written());
    }

    // Disk, shared-memory and network writes happen with the lock released.
    if (loop.hooks.send_session_frame) loop.hooks.send_session_frame(reading, watched);
    if (frame) {
        std::optional<std::string> problem = loop.hooks.write_panel_frame(*frame);
        std::lock_guard lock(live.mutex);
        live.panel_mapping_problem = std::move(problem);
    }
    // A watched session's laps are never offered: anyone on the network could otherwise set
    // the user's reference laps.
    if (ended && !watched && loop.hooks.offer_lap_record) loop.hooks.offer_lap_record(reading, loop.demo);
    // The saver's own thread turns the lap into its file; the loop only hands it over.
    if (save_lap) loop.saver->save(std::move(finished), reading.fixed.track_config);
}

bool run_pass(LoopState& loop, LiveState& live) {
    follow_saved_config(loop);
    if (loop.hooks.lan_pass) loop.hooks.lan_pass(live);
    std::optional<Reading> reading;
    bool watched = false;
    if (loop.hooks.take_watched) {
        reading = loop.hooks.take_watched();
        watched = reading.has_value();
    }
    if (!reading && loop.source) {
        reading = loop.source->poll();
        // The game's menus reach the sender alone, so a watcher sees them unless the user
        // chose to send only while on track.
        if (!reading && loop.hooks.send_session_frame) {
            if (std::optional<Reading> menu = loop.source->take_menu_reading())
                loop.hooks.send_session_frame(*menu, false);
        }
    }

    const auto now = loop.clock->now();
    if (reading) {
        run_session_tick(loop, live, *reading, watched);
        loop.last_data_at = now;
    }
    std::optional<std::chrono::milliseconds> quiet;
    if (loop.last_data_at && now > *loop.last_data_at) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - *loop.last_data_at);
        if (gap >= k_quiet_after) quiet = gap;
    }
    bool waiting_changed = false;
    {
        std::lock_guard lock(live.mutex);
        waiting_changed = live.quiet_for.has_value() != quiet.has_value();
        live.quiet_for = quiet;
    }
    if (loop.hooks.publish_lan) loop.hooks.publish_lan(live);
    // Nothing new, nothing drawn: the window's own idle tick keeps the quiet clock and the
    // LAN figures current.
    if ((reading || waiting_changed) && loop.hooks.request_repaint) loop.hooks.request_repaint();
    return reading.has_value();
}

}  // namespace korvane
