#include "screens/analysis/overview_figures.h"

#include <cmath>

#include <fmt/format.h>

#include "telemetry/lap_math.h"

namespace korvane {

const LapData* overview_lap(std::span<const SharedLap> laps, LapIndex picked) {
    if (laps.empty()) return nullptr;
    const std::size_t i = picked ? std::min(*picked, laps.size() - 1) : 0;
    return laps[laps.size() - 1 - i].get();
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

std::vector<OverviewRow> extended_stats_rows(const LapData& lap) {
    return {{"TOP SPEED", fmt::format("{:.1f} km/h", lap.max_speed)},
            {"AVERAGE", fmt::format("{:.1f} km/h", lap.avg_speed)},
            {"MIN CORNER", fmt::format("{:.1f} km/h", lap.min_corner_speed_avg)},
            {"PEAK LATERAL", fmt::format("{:.2f} g", lap.peak_lat_g)},
            {"HARDEST BRAKE", fmt::format("{:.2f} g", std::fabs(lap.peak_brake_g))},
            {"GEAR CHANGES", fmt::format("{}", lap.gear_shifts)}};
}

std::vector<OverviewRow> environment_rows(const LapData& lap) {
    return {{"AIR", fmt::format("{:.1f} °C", lap.air_temp)},
            {"ROAD", fmt::format("{:.1f} °C", lap.road_temp)},
            measured_row("GRIP", lap.track_grip > 0.0f, fmt::format("{:.1f} %", lap.track_grip * 100.0f))};
}

std::vector<OverviewRow> inputs_rows(const LapData& lap) {
    return {{"FULL THROTTLE", fmt::format("{:.0f} %", lap.full_throttle_percent)},
            {"COASTING", fmt::format("{:.0f} %", lap.coasting_percent)},
            {"PEDAL OVERLAP", fmt::format("{:.0f} %", lap.pedal_overlap_percent)},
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

namespace {

// The first sample, in stored order, at or past a lap position.
const TelemetryPoint* first_at(std::span<const TelemetryPoint> trace, float position) {
    for (const TelemetryPoint& p : trace) {
        if (p.distance >= position) return &p;
    }
    return nullptr;
}

std::optional<std::int64_t> part_time(std::span<const TelemetryPoint> trace, float start, float end) {
    const TelemetryPoint* a = first_at(trace, start);
    const TelemetryPoint* b = first_at(trace, end);
    if (a == nullptr || b == nullptr) return std::nullopt;
    return static_cast<std::int64_t>(b->time_ms) - a->time_ms;
}

}  // namespace

MicroSectors micro_sectors(const LapData& lap, std::span<const SharedLap> laps) {
    const LapData* best = nullptr;
    for (const SharedLap& l : laps) {
        if (l->valid && l->lap_time_ms > 0 && (best == nullptr || l->lap_time_ms < best->lap_time_ms)) best = l.get();
    }
    if (best == nullptr) return {std::string(k_no_complete_lap), {}};
    if (lap.telemetry_trace.size() < 16 || best->telemetry_trace.size() < 16) return {std::string(k_trace_not_kept), {}};
    MicroSectors out;
    for (int k = 0; k < 8; ++k) {
        const float start = static_cast<float>(k) * 0.125f;
        const float end = static_cast<float>(k + 1) * 0.125f;
        MicroSectorRow row{fmt::format("{}-{}%", static_cast<int>(start * 100.0f), static_cast<int>(end * 100.0f)), "-",
                           "-", Tone::Text};
        const auto own = part_time(lap.telemetry_trace, start, end);
        const auto ref = part_time(best->telemetry_trace, start, end);
        if (own && ref && *own > 0 && *ref >= 1) {
            const float own_s = static_cast<float>(*own) / 1000.0f;
            const float diff = static_cast<float>(*own - *ref) / 1000.0f;
            row.time = fmt::format("{:.2f}", own_s);
            row.delta = fmt::format("{:+.2f}", diff);
            row.delta_tone = diff <= 0.0f ? Tone::Good : Tone::Alarm;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace korvane
