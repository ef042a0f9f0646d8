#include "screens/analysis/overview_figures.h"

#include <cmath>

#include <fmt/format.h>

#include "telemetry/lap_math.h"
#include "telemetry/lap_quantities.h"
#include "telemetry/lap_split.h"

namespace korvane {

const LapData* overview_lap(std::span<const SharedLap> laps, LapIndex picked) {
    if (laps.empty()) return nullptr;
    const std::size_t i = picked ? std::min(*picked, laps.size() - 1) : 0;
    return laps[laps.size() - 1 - i].get();
}

std::optional<std::string> overview_shown_note(const LapData& shown, LapIndex picked) {
    if (picked) return std::nullopt;
    return fmt::format("the lap being driven has no figures until it ends — this is lap {}, the newest finished",
                       shown.lap_number);
}

LapOverviewLine lap_overview_line(const LapData& lap, std::optional<std::int32_t> best_ms) {
    LapOverviewLine out{fmt::format("Lap {}", lap.lap_number),
                        lap.valid ? ToneText{"VALID", Tone::Good} : ToneText{"INVALID", Tone::Warning},
                        format_lap_ms(lap.lap_time_ms),
                        std::nullopt};
    if (best_ms) {
        if (lap.lap_time_ms == *best_ms) {
            out.against_best = ToneText{"session best", Tone::Good};
        } else if (lap.lap_time_ms > 0) {
            const float diff = static_cast<float>(static_cast<std::int64_t>(lap.lap_time_ms) - *best_ms) / 1000.0f;
            out.against_best = ToneText{fmt::format("{:+.3f} to best", diff), Tone::Weak};
        }
    }
    return out;
}

namespace {

std::string seconds_text(std::int32_t ms, int decimals) {
    return fmt::format("{:.{}f}", static_cast<float>(ms) / 1000.0f, decimals);
}

OverviewRow measured_row(std::string caption, bool measured, std::string value) {
    if (!measured) return {std::move(caption), std::string(k_not_measured), Tone::Weak};
    return {std::move(caption), std::move(value), Tone::Text};
}

}  // namespace

std::vector<OverviewRow> sector_rows(const LapData& lap) {
    std::vector<OverviewRow> out;
    for (std::size_t i = 0; i < lap.sectors.size(); ++i) {
        const std::int32_t ms = lap.sectors[i];
        out.push_back(measured_row(fmt::format("S{}", i + 1), ms >= 1, seconds_text(ms, 3)));
    }
    return out;
}

std::vector<OverviewRow> extended_stats_rows(const LapData& lap, std::span<const CornerFigures> corners) {
    const std::optional<CornerFigures> slowest = slowest_corner(corners);
    return {{"TOP SPEED", kmh_text(lap.max_speed)},
            {"AVERAGE", kmh_text(lap.avg_speed)},
            {"SLOWEST CORNER", slowest_corner_text(slowest), slowest ? Tone::Text : Tone::Weak},
            {"PEAK LATERAL", g_text(lap.peak_lat_g)},
            {"HARDEST BRAKE", g_text(std::fabs(lap.peak_brake_g))},
            {"GEAR CHANGES", fmt::format("{}", lap.gear_shifts)}};
}

std::vector<OverviewRow> environment_rows(const LapData& lap) {
    return {{"AIR", fmt::format("{:.1f} °C", lap.air_temp)},
            {"ROAD", fmt::format("{:.1f} °C", lap.road_temp)},
            measured_row("GRIP", lap.track_grip > 0.0f, fmt::format("{:.1f} %", lap.track_grip * 100.0f))};
}

std::vector<OverviewRow> inputs_rows(const LapData& lap) {
    return {{"FULL THROTTLE", percent_text(lap.full_throttle_percent)},
            {"COASTING", percent_text(lap.coasting_percent)},
            {"PEDAL OVERLAP", percent_text(lap.pedal_overlap_percent)},
            {"LOCKUPS", fmt::format("{}", lap.lockup_count)},
            {"OVERSTEER", fmt::format("{}", lap.oversteer_count)},
            {"UNDERSTEER", fmt::format("{}", lap.understeer_count)}};
}

std::vector<OverviewRow> metadata_rows(const LapData& lap) {
    return {{"CAR", lap.car_model},
            {"TRACK", lap.track_name},
            {"FUEL USED", fmt::format("{:.2f} L", lap.fuel_used)},
            measured_row("LENGTH", lap.track_length_m > 0.0f, fmt::format("{:.0f} m", lap.track_length_m))};
}

std::vector<CornerRow> each_corner_rows(const LapData& lap) {
    static constexpr std::array<const char*, 4> wheels{"FL", "FR", "RL", "RR"};
    std::vector<CornerRow> out;
    for (std::size_t w = 0; w < wheels.size(); ++w) {
        out.push_back({wheels[w],
                       {fmt::format("{:.0f}", lap.avg_tyre_temp[w]), fmt::format("{:.0f}", lap.avg_brake_temp[w]),
                        fmt::format("{:.1f}", lap.avg_wheels_pressure[w])}});
    }
    return out;
}

MicroSectors micro_sectors(const LapData& lap, std::span<const SharedLap> laps) {
    const LapData* best = nullptr;
    for (const SharedLap& l : laps) {
        if (l->valid && l->lap_time_ms > 0 && (best == nullptr || l->lap_time_ms < best->lap_time_ms)) best = l.get();
    }
    if (best == nullptr) return {std::string(k_no_complete_lap), {}};
    if (lap.telemetry_trace.size() < 16 || best->telemetry_trace.size() < 16) return {std::string(k_trace_not_kept), {}};
    // Cut at the same positions on both laps and anchored to their lap times: the eight add up to
    // the lap, their deltas to the gap to the best.
    std::array<float, k_micro_sectors - 1> cuts{};
    for (std::size_t k = 0; k < cuts.size(); ++k) cuts[k] = static_cast<float>(k + 1) / k_micro_sectors;
    const std::vector<std::int32_t> own = timed_parts(lap.telemetry_trace, cuts, lap.lap_time_ms);
    const std::vector<std::int32_t> ref = timed_parts(best->telemetry_trace, cuts, best->lap_time_ms);
    MicroSectors out;
    for (std::size_t k = 0; k < k_micro_sectors; ++k) {
        const int from = static_cast<int>(100.0f * static_cast<float>(k) / k_micro_sectors);
        const int to = static_cast<int>(100.0f * static_cast<float>(k + 1) / k_micro_sectors);
        const float diff = static_cast<float>(static_cast<std::int64_t>(own[k]) - ref[k]) / 1000.0f;
        out.rows.push_back({fmt::format("{}-{}%", from, to), fmt::format("{:.2f}", static_cast<float>(own[k]) / 1000.0f),
                            fmt::format("{:+.2f}", diff), diff <= 0.0f ? Tone::Good : Tone::Alarm});
        out.rows.back().ms = own[k];
    }
    return out;
}

}  // namespace korvane
