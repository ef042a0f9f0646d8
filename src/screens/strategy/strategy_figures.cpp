#include "screens/strategy/strategy_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/numeric.h"
#include "engineer/units.h"
#include "telemetry/json_text.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, 4> k_wheels{"FL", "FR", "RL", "RR"};

// Tread below which the tyres are done.
constexpr float k_tread_floor = 15.0f;
// Wear per lap at or below this is too little to forecast from.
constexpr float k_least_wear_per_lap = 0.05f;
// A pad this thick or more fills its bar.
constexpr float k_full_pad_mm = 29.0f;

StrategyLine note(std::string_view label, std::string_view text) { return {label, {std::string(text), Tone::Weak}}; }

StrategyLine laps_readout(std::string_view label, std::optional<float> laps) {
    return {label, {widgets::stat_readout_text(laps), laps ? Tone::Text : Tone::Weak}, laps, true};
}

Tone fraction_tone(float fraction) {
    if (fraction < 0.25f) return Tone::Alarm;
    if (fraction < 0.5f) return Tone::Warning;
    return Tone::Good;
}

// With the pads at the top right, the tread is judged by its own value.
Tone tread_tone(float tread) {
    if (tread < 85.0f) return Tone::Alarm;
    if (tread < 93.0f) return Tone::Warning;
    return Tone::Good;
}

WearMeters pad_meters(const Reading& r) {
    WearMeters m;
    for (std::size_t w = 0; w < 4; ++w) {
        const float pad = r.car.brake_pad_mm[w];
        const float f = std::clamp(pad / k_full_pad_mm, 0.0f, 1.0f);
        m[w] = {k_wheels[w], f, fmt::format("{:.1f} mm", pad), fraction_tone(f)};
    }
    return m;
}

template <class ToneOf>
WearMeters tread_meters(const Reading& r, ToneOf tone_of) {
    WearMeters m;
    for (std::size_t w = 0; w < 4; ++w) {
        const float tread = r.car.tyre_wear[w];
        const float f = std::clamp(tread / 100.0f, 0.0f, 1.0f);
        m[w] = {k_wheels[w], f, fmt::format("{:.0f} %", tread), tone_of(tread, f)};
    }
    return m;
}

std::optional<StopCandidate> tyre_candidate(const Reading& r, std::size_t finished) {
    if (!r.capabilities.tyre_wear || finished < 2) return std::nullopt;
    float lowest = std::numeric_limits<float>::max();
    for (float tread : r.car.tyre_wear) lowest = tread < lowest ? tread : lowest;
    if (!(lowest > 0.0f)) return std::nullopt;
    const float per_lap = (100.0f - lowest) / static_cast<float>(finished);
    if (!(per_lap > k_least_wear_per_lap)) return std::nullopt;
    return StopCandidate{"the tyres", std::max(0.0f, (lowest - k_tread_floor) / per_lap)};
}

}  // namespace

LapMeans lap_means(std::span<const SharedLap> laps) {
    LapMeans m;
    float fuel = 0.0f;
    std::size_t fuelled = 0;
    std::int64_t time = 0;
    for (const SharedLap& lap : laps) {
        if (lap->fuel_used > 0.0f) {
            fuel += lap->fuel_used;
            ++fuelled;
        }
        if (lap->lap_time_ms > 0) {
            time += lap->lap_time_ms;
            ++m.timed_laps;
        }
    }
    if (fuelled > 0) m.fuel_per_lap = fuel / static_cast<float>(fuelled);
    if (m.timed_laps > 0) m.lap_time_ms = static_cast<float>(time) / static_cast<float>(m.timed_laps);
    return m;
}

bool session_has_time_limit(float time_left_ms) { return time_left_ms > 0.0f; }

std::optional<float> laps_on_fuel(float fuel_litres, std::optional<float> fuel_per_lap) {
    if (!fuel_per_lap || !(*fuel_per_lap > 0.0f)) return std::nullopt;
    return fuel_litres / *fuel_per_lap;
}

std::optional<float> laps_on_clock(float time_left_ms, std::optional<float> mean_lap_ms) {
    if (!session_has_time_limit(time_left_ms) || !mean_lap_ms || !(*mean_lap_ms > 0.0f)) return std::nullopt;
    return time_left_ms / *mean_lap_ms;
}

std::array<StrategyLine, 4> fuel_lines(const Reading& r, const LapMeans& means) {
    const std::optional<float> left = laps_on_fuel(r.car.fuel_litres, means.fuel_per_lap);
    return {{
        {"IN THE TANK", {fmt::format("{:.1f} L", r.car.fuel_litres)}},
        means.fuel_per_lap ? StrategyLine{"PER LAP", {fmt::format("{:.2f} L", *means.fuel_per_lap)}}
                           : note("PER LAP", k_not_enough_laps),
        left ? StrategyLine{"LAPS LEFT", {laps_left_text(*left, 1)}, left} : note("LAPS LEFT", "—"),
        {"LAPS DONE", {fmt::format("{}", r.session.completed_laps)}},
    }};
}

std::array<StrategyLine, 4> environment_lines(const Reading& r) {
    const Capabilities& c = r.capabilities;
    return {{
        {"AIR", {fmt::format("{:.1f} °C", r.car.air_temp_c)}},
        {"ROAD", {fmt::format("{:.1f} °C", r.car.road_temp_c)}},
        c.track_grip ? StrategyLine{"GRIP", {fmt::format("{:.1f} %", r.session.surface_grip * 100.0f), Tone::Good}}
                     : note("GRIP", k_not_measured),
        c.wind ? StrategyLine{"WIND", {fmt::format("{:.1f} km/h", r.session.wind_speed_kmh)}}
               : note("WIND", k_not_measured),
    }};
}

std::array<StrategyLine, 6> stint_lines(const Reading& r, const LapMeans& means) {
    const Session& s = r.session;
    // An open session has no clock to run out: a dash, as under SESSION LEFT.
    const StrategyLine clock = session_has_time_limit(s.session_time_left_ms)
                               ? laps_readout("ON THE CLOCK", laps_on_clock(s.session_time_left_ms, means.lap_time_ms))
                               : StrategyLine{"ON THE CLOCK", {"-"}};
    const std::int32_t average = means.lap_time_ms ? saturate_cast<std::int32_t>(*means.lap_time_ms) : 0;
    return {{
        laps_readout("ON FUEL", laps_on_fuel(r.car.fuel_litres, means.fuel_per_lap)),
        clock,
        {"SESSION LEFT", {widgets::pace_lap_time_text(saturate_cast<std::int32_t>(s.session_time_left_ms))}},
        {"AVERAGE LAP", {widgets::pace_lap_time_text(average)}},
        s.position > 0 ? StrategyLine{"POSITION", {fmt::format("P{}", s.position)}} : note("POSITION", "—"),
        {"COMPOUND", {is_valid_utf8(s.compound) ? s.compound : std::string()}},
    }};
}

std::optional<std::vector<PaceRow>> pace_rows(std::span<const SharedLap> laps) {
    std::vector<const LapRecord*> timed;
    for (const SharedLap& lap : laps) {
        if (lap->lap_time_ms > 0) timed.push_back(lap.get());
    }
    if (timed.size() < 2) return std::nullopt;
    std::int32_t best = timed.front()->lap_time_ms;
    for (const LapRecord* lap : timed) best = std::min(best, lap->lap_time_ms);
    std::vector<PaceRow> rows;
    for (auto it = timed.rbegin(); it != timed.rend() && rows.size() < k_pace_rows; ++it) {
        const float gap = static_cast<float>((*it)->lap_time_ms - best) / 1000.0f;
        rows.push_back({*it, std::clamp(1.0f - gap / 3.0f, 0.05f, 1.0f), gap});
    }
    return rows;
}

std::vector<StopCandidate> stop_candidates(const Reading& r, std::span<const SharedLap> laps) {
    const LapMeans means = lap_means(laps);
    std::vector<StopCandidate> out;
    const std::optional<float> game_fuel =
        r.session.fuel_per_lap > 0.0f ? std::optional<float>(r.session.fuel_per_lap) : std::nullopt;
    if (auto fuel = laps_on_fuel(r.car.fuel_litres, game_fuel ? game_fuel : means.fuel_per_lap)) {
        out.push_back({"fuel", *fuel});
    }
    if (auto clock = laps_on_clock(r.session.session_time_left_ms, means.lap_time_ms)) {
        out.push_back({"the clock", *clock});
    }
    if (auto tyres = tyre_candidate(r, means.timed_laps)) out.push_back(*tyres);
    return out;
}

std::optional<std::size_t> stop_winner(std::span<const StopCandidate> candidates) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!best || total_order_key(candidates[i].laps) < total_order_key(candidates[*best].laps)) best = i;
    }
    return best;
}

WhenToStop when_to_stop(const Reading& r, std::span<const SharedLap> laps) {
    const std::vector<StopCandidate> candidates = stop_candidates(r, laps);
    WhenToStop w;
    const std::optional<std::size_t> winner = stop_winner(candidates);
    if (!winner) return w;
    w.winner = candidates[*winner];
    for (const StopCandidate& c : candidates) {
        if (c.name != w.winner->name) w.others.push_back(fmt::format("{}: {} laps", c.name, laps_left_text(c.laps, 1)));
    }
    const bool tyres = std::ranges::any_of(candidates, [](const StopCandidate& c) { return c.name == "the tyres"; });
    if (!tyres) w.tyre_line = r.capabilities.tyre_wear ? k_tyres_need_laps : k_tyres_not_published;
    return w;
}

std::string_view top_wear_title(const Capabilities& c) {
    if (c.brake_wear) return "BRAKE LIFE";
    return c.tyre_wear ? "TYRE LIFE" : "WEAR";
}

std::string_view bottom_wear_title(const Capabilities& c) {
    return c.brake_wear && c.tyre_wear ? "TYRE LIFE" : "WHAT THIS GAME DOES NOT MEASURE";
}

std::optional<WearMeters> top_wear_meters(const Reading& r) {
    if (r.capabilities.brake_wear) return pad_meters(r);
    if (r.capabilities.tyre_wear) return tread_meters(r, [](float, float f) { return fraction_tone(f); });
    return std::nullopt;
}

std::optional<WearMeters> bottom_wear_meters(const Reading& r) {
    if (!(r.capabilities.brake_wear && r.capabilities.tyre_wear)) return std::nullopt;
    return tread_meters(r, [](float tread, float) { return tread_tone(tread); });
}

}  // namespace korvane
