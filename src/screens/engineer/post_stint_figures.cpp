#include "screens/engineer/post_stint_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/signed_text.h"
#include "config/range_name.h"
#include "engineer/temperature_windows.h"
#include "engineer/units.h"
#include "telemetry/car_class.h"
#include "telemetry/lap_math.h"
#include "telemetry/lap_quantities.h"

namespace korvane {
namespace {

constexpr std::size_t k_kept_time_findings = 4;
constexpr float k_speed_step_kmh = 2.5f;
constexpr double k_brake_step_m = 5.0;
constexpr std::int32_t k_power_step_ms = 80;
constexpr std::size_t k_least_measured = 8;
// Less than this, in either direction, is not worth a driver's time.
constexpr std::int32_t k_twentieth_ms = 50;

Shown text_cell(std::string text, Tone tone = Tone::Text) { return {std::move(text), tone}; }
Shown dash_cell() { return missing_value(); }

std::string sector_seconds(std::int32_t ms) { return fmt::format("{:.3f}", ms / 1000.0); }

// "T7", or "T7 · name" when a named range holds the corner's apex.
std::string corner_label(const CornerMeasure& c, std::span<const TrackRange> ranges) {
    if (c.track_turn) return c.name;  // the track's own name, one numbering with ANALYSIS
    std::string label = fmt::format("T{}", c.number);
    if (auto name = range_name_at(ranges, c.apex)) label += " · " + *name;
    return label;
}

}  // namespace

std::vector<std::array<Shown, 9>> lap_table_rows(std::span<const SharedLap> laps) {
    const std::int32_t best = best_valid_lap_ms(laps).value_or(0);
    std::vector<std::array<Shown, 9>> rows;
    rows.reserve(laps.size());
    for (const SharedLap& p : laps) {
        const LapRecord& lap = *p;
        std::array<Shown, 9>& row = rows.emplace_back();
        row[0] = text_cell(fmt::format("{}", lap.lap_number), Tone::Accent);
        row[1] = lap.lap_time_ms > 0
                     ? text_cell(format_lap_ms(lap.lap_time_ms),
                                 best > 0 && lap.lap_time_ms == best ? Tone::Good : Tone::Text)
                     : dash_cell();
        if (best >= 1 && lap.lap_time_ms >= 1) {
            const std::int64_t diff = static_cast<std::int64_t>(lap.lap_time_ms) - best;
            row[2] = text_cell(signed_fixed(static_cast<double>(diff) / 1000.0, 3), diff < 1 ? Tone::Good : Tone::Warning);
        } else {
            row[2] = dash_cell();
        }
        for (std::size_t s = 0; s < 3; ++s) {
            row[3 + s] = lap.sectors[s] > 0 ? text_cell(sector_seconds(lap.sectors[s])) : dash_cell();
        }
        row[6] = text_cell(fmt::format("{:.0f}", lap.max_speed));
        row[7] = text_cell(fmt::format("{:.2f} L", lap.fuel_used));
        row[8] = text_cell(fmt::format("{}", lap.lockup_count));
    }
    return rows;
}

const LapRecord* reference_lap(std::span<const SharedLap> laps) {
    if (laps.empty()) return nullptr;
    const std::uint32_t last_number = laps.back()->lap_number;
    const LapRecord* best = nullptr;
    for (const SharedLap& p : laps) {
        const LapRecord& lap = *p;
        if (!lap_qualifies(lap) || lap.lap_number == last_number) continue;
        if (best == nullptr || lap.lap_time_ms < best->lap_time_ms) best = &lap;
    }
    return best;
}

std::optional<TimeFinding> corner_wording(const CornerComparison& c, std::span<const TrackRange> ranges,
                                          float track_length_m) {
    if (!c.reference) return std::nullopt;
    const CornerMeasure& ours = c.ours;
    const CornerMeasure& ref = *c.reference;
    const float apex = ours.apex_kmh() - ref.apex_kmh();
    const float entry = ours.entry_kmh() - ref.entry_kmh();
    const float exit = ours.exit_kmh() - ref.exit_kmh();
    std::optional<double> brake_m;
    if (ours.has_brake_point() && ref.has_brake_point() && track_length_m > 0.0f) {
        brake_m = static_cast<double>(track_length_m) *
                  (static_cast<double>(*ours.brake_point) - static_cast<double>(*ref.brake_point));
    }
    std::optional<std::int64_t> power_ms;
    if (ours.has_throttle_point() && ref.has_throttle_point()) {
        power_ms = static_cast<std::int64_t>(ours.throttle_ms()) - ref.throttle_ms();
    }

    TimeFinding f;
    f.label = corner_label(ours, ranges);
    f.time_lost_ms = c.time_lost_ms();
    auto speed_line = [&](float d, std::string_view where) {
        if (std::fabs(d) >= k_speed_step_kmh) {
            f.details.push_back(fmt::format("{:.0f} km/h {} {}", std::fabs(d), d < 0 ? "slower" : "faster", where));
        }
    };
    speed_line(apex, "at the apex");
    speed_line(entry, "on the way in");
    speed_line(exit, "on the way out");
    if (brake_m && std::fabs(*brake_m) >= k_brake_step_m) {
        f.details.push_back(fmt::format("on the brakes {:.0f} m {}", std::fabs(*brake_m), *brake_m < 0 ? "earlier" : "later"));
    }
    if (power_ms && std::llabs(*power_ms) >= k_power_step_ms) {
        f.details.push_back(fmt::format("back on the power {:.2f} s {}", static_cast<double>(std::llabs(*power_ms)) / 1000.0,
                                        *power_ms > 0 ? "later" : "earlier"));
    }

    const bool braked_early = brake_m && *brake_m <= -k_brake_step_m;
    const bool power_late = power_ms && *power_ms >= k_power_step_ms;
    if (braked_early && apex <= -k_speed_step_kmh) {
        f.headline = "Brake later — you are stopping the car before the corner needs it";
    } else if (braked_early) {
        f.headline = "Brake later — the same corner speed is arriving from further back";
    } else if (power_late && exit <= -k_speed_step_kmh) {
        f.headline = "Get back on the power earlier — the exit is paying for the wait";
    } else if (power_late) {
        f.headline = "Get back on the power earlier";
    } else if (apex <= -k_speed_step_kmh) {
        f.headline = "Carry more speed to the apex — the car is being over-slowed";
    } else if (exit <= -k_speed_step_kmh) {
        f.headline = "Open the wheel earlier and let it run out";
    } else if (entry <= -k_speed_step_kmh) {
        f.headline = "Arrive faster — the corner itself is not where this is lost";
    } else {
        f.headline = "Nothing measured here differs — the time is going somewhere this cannot see";
    }
    return f;
}

std::vector<TimeFinding> time_findings(std::span<const CornerComparison> corners, std::span<const TrackRange> ranges,
                                       float track_length_m) {
    // The ranking of ANALYSIS › CORNERS, keeping the first corners it can word.
    std::vector<TimeFinding> out;
    for (std::size_t i : corners_by_time_lost(corners, corners.size())) {
        if (out.size() == k_kept_time_findings) break;
        if (auto f = corner_wording(corners[i], ranges, track_length_m)) out.push_back(std::move(*f));
    }
    return out;
}

TimeToFind where_to_find_the_time(std::span<const SharedLap> laps, std::span<const CornerMeasure> last_corners,
                                  std::span<const TrackRange> ranges) {
    TimeToFind out;
    if (laps.empty() || laps.back()->telemetry_trace.empty()) return out;
    const LapRecord& last = *laps.back();
    const LapRecord* ref = reference_lap(laps);
    if (ref == nullptr) {
        out.state = TimeToFind::State::NoReference;
        return out;
    }
    out.state = TimeToFind::State::Compared;
    const std::vector<CornerMeasure> ref_corners = lap_corners(ref->telemetry_trace, ranges);
    const LapComparison comparison = compare_lap_traces(last.telemetry_trace, ref->telemetry_trace, last_corners,
                                                        ref_corners, LapTiming{last.lap_time_ms, ref->lap_time_ms});
    out.findings = time_findings(comparison.corners, ranges, last.track_length_m);
    out.header = fmt::format("against lap {} · {}", ref->lap_number, format_lap_ms(ref->lap_time_ms));
    out.nothing_found = nothing_lost_text(comparison.corners, ranges, last.lap_time_ms, *ref);
    return out;
}

std::string nothing_lost_text(std::span<const CornerComparison> corners, std::span<const TrackRange> ranges,
                              std::int32_t last_ms, const LapRecord& reference) {
    const std::int64_t gap_ms = static_cast<std::int64_t>(last_ms) - reference.lap_time_ms;
    const bool timed = last_ms > 0 && reference.lap_time_ms > 0;
    const std::string gap = fmt::format("{:.2f} s", static_cast<double>(gap_ms < 0 ? -gap_ms : gap_ms) / 1000.0);
    if (timed && gap_ms < -k_twentieth_ms) {
        std::vector<const CornerComparison*> gained;
        for (const CornerComparison& c : corners) {
            if (c.reference && c.time_lost_ms() < -k_twentieth_ms) gained.push_back(&c);
        }
        std::stable_sort(gained.begin(), gained.end(), [](const CornerComparison* a, const CornerComparison* b) {
            return a->time_lost_ms() < b->time_lost_ms();
        });
        if (gained.empty()) {
            return fmt::format("{} quicker than lap {}, in pieces too small to name — no corner gained a twentieth", gap,
                               reference.lap_number);
        }
        std::vector<std::string> names;
        for (std::size_t i = 0; i < gained.size() && i < 3; ++i) {
            names.push_back(fmt::format("{} ({:.2f} s)", corner_label(gained[i]->ours, ranges),
                                        static_cast<double>(-gained[i]->time_lost_ms()) / 1000.0));
        }
        return fmt::format("{} quicker than lap {} — it gained most in {}", gap, reference.lap_number,
                           join_names(names, names.size()));
    }
    if (timed && gap_ms > k_twentieth_ms) {
        return fmt::format("nothing on this lap cost a twentieth against lap {} — the {} went in small pieces all round "
                           "the lap",
                           reference.lap_number, gap);
    }
    return fmt::format("nothing on this lap cost a twentieth against lap {} — it was driven the same way",
                       reference.lap_number);
}

namespace {

using SampleValue = std::function<float(const TelemetryPoint&)>;

std::string over_text(std::size_t over, std::size_t measured) {
    if (over == 0) return {};
    const double share = static_cast<double>(over) * 100.0 / static_cast<double>(measured);
    const std::string shown = fmt::format("{:.0f}", share);
    if (shown == "0") return "over the limit for under 1 % of the lap";
    return fmt::format("over the limit for {} % of the lap", shown);
}

std::optional<HeatFinding> heat_over(std::span<const TelemetryPoint> samples, std::span<const CornerMeasure> corners,
                                     std::span<const TrackRange> ranges, std::string_view name, float limit,
                                     const SampleValue& value_of) {
    std::size_t measured = 0;
    std::vector<float> over_positions;
    const TelemetryPoint* peak = nullptr;
    float peak_value = 0.0f;
    for (const TelemetryPoint& s : samples) {
        if (!s.detail.measured) continue;
        ++measured;
        const float v = value_of(s);
        if (peak == nullptr || v >= peak_value) {
            peak = &s;
            peak_value = v;
        }
        if (v > limit) over_positions.push_back(s.distance);
    }
    if (measured < k_least_measured) return std::nullopt;

    std::vector<std::string> labels;
    std::optional<std::string> remembered;
    for (const CornerMeasure& c : corners) {
        const bool hot = std::any_of(over_positions.begin(), over_positions.end(),
                                     [&](float d) { return c.start <= d && d <= c.end; });
        if (!hot) continue;
        std::optional<std::string> range = c.track_turn ? std::nullopt : range_name_at(ranges, c.apex);
        if (range) {
            if (remembered && *remembered == *range) continue;
            labels.push_back(fmt::format("T{} · {}", c.number, *range));
            remembered = std::move(range);
        } else {
            labels.push_back(corner_label(c, ranges));
            remembered.reset();
        }
    }

    HeatFinding f;
    f.headline = fmt::format("{} up to {:.0f} °C", name, peak_value);
    f.peak_c = peak_value;
    const std::size_t n = labels.size();
    if (n > 3 && 2 * n > corners.size()) {
        f.where = "through most of the lap";
    } else if (n > 3) {
        f.where = fmt::format("in {} and {} more", join_names(labels, 3), n - 3);
    } else if (n > 0) {
        f.where = "in " + join_names(labels, n);
    } else {
        const auto holder = std::find_if(corners.begin(), corners.end(), [&](const CornerMeasure& c) {
            return c.start <= peak->distance && peak->distance <= c.end;
        });
        f.where = holder != corners.end() ? "at " + corner_label(*holder, ranges)
                                          : fmt::format("at {:.0f} % round the lap", peak->distance * 100.0f);
    }
    f.over = over_text(over_positions.size(), measured);
    return f;
}

}  // namespace

std::optional<HeatFinding> heat_finding(std::span<const TelemetryPoint> samples, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, std::string_view name, float limit,
                                        std::size_t wheel_a, std::size_t wheel_b) {
    if (wheel_a > 3 || wheel_b > 3) return std::nullopt;
    return heat_over(samples, corners, ranges, name, limit, [=](const TelemetryPoint& s) {
        return std::max(s.detail.brake_temp_c[wheel_a], s.detail.brake_temp_c[wheel_b]);
    });
}

std::optional<HeatFinding> heat_finding(std::span<const TelemetryPoint> samples, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, std::string_view name, float limit,
                                        std::size_t wheel) {
    if (wheel > 3) return std::nullopt;
    return heat_over(samples, corners, ranges, name, limit,
                     [=](const TelemetryPoint& s) { return s.detail.tyre_temp_middle_c[wheel]; });
}

std::string join_names(std::span<const std::string> names, std::size_t count) {
    count = std::min(count, names.size());
    if (count == 0) return {};
    std::string out = names[0];
    for (std::size_t i = 1; i < count; ++i) out += (i + 1 == count ? " and " : ", ") + names[i];
    return out;
}

std::vector<HeatFinding> worst_findings(const LapRecord& lap, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, const AlertsConfig& alerts,
                                        TempUnit unit) {
    const TemperatureWindows limits = choose_temperature_windows(alerts, car_class_of(lap.car_model));
    const std::span<const TelemetryPoint> samples = lap.telemetry_trace;
    std::vector<HeatFinding> out;
    auto keep = [&](std::optional<HeatFinding> f, std::string_view name) {
        if (!f || f->over.empty()) return;
        f->headline = fmt::format("{} up to {}", name, temperature_table_text(f->peak_c, unit));
        out.push_back(std::move(*f));
    };
    keep(heat_finding(samples, corners, ranges, "Front brakes", limits.brake_reference[0], 0, 1), "Front brakes");
    keep(heat_finding(samples, corners, ranges, "Rear brakes", limits.brake_reference[2], 2, 3), "Rear brakes");
    static constexpr std::array<std::string_view, 4> k_treads{"FL tread", "FR tread", "RL tread", "RR tread"};
    for (std::size_t w = 0; w < 4; ++w) {
        keep(heat_finding(samples, corners, ranges, k_treads[w], limits.tyre_high, w), k_treads[w]);
    }
    return out;
}

std::vector<GridLine> lap_that_ended_lines(const LapRecord& lap, std::span<const CornerMeasure> corners) {
    auto time_cell = [](std::int32_t ms) { return ms > 0 ? text_cell(format_lap_ms(ms)) : dash_cell(); };
    std::vector<GridLine> lines;
    lines.push_back({"LAP", text_cell(fmt::format("{}", lap.lap_number))});
    lines.push_back({"TIME", time_cell(lap.lap_time_ms)});
    lines.push_back({"VALID", text_cell(lap.valid ? "yes" : "no")});
    static constexpr std::array<std::string_view, 3> k_sectors{"SECTOR 1", "SECTOR 2", "SECTOR 3"};
    for (std::size_t i = 0; i < 3; ++i) lines.push_back({k_sectors[i], time_cell(lap.sectors[i])});
    lines.push_back({"TOP SPEED", text_cell(kmh_text(lap.max_speed))});
    lines.push_back({"AVERAGE", text_cell(kmh_text(lap.avg_speed))});
    const std::optional<CornerMeasure> slowest = slowest_corner(corners);
    lines.push_back({"SLOWEST CORNER", slowest ? text_cell(slowest_corner_text(slowest)) : dash_cell()});
    lines.push_back({"FUEL USED", text_cell(fmt::format("{:.2f} L", lap.fuel_used))});
    lines.push_back({"GEAR CHANGES", text_cell(fmt::format("{}", lap.gear_shifts))});
    lines.push_back({"PEAK LATERAL", text_cell(g_text(lap.peak_lat_g))});
    lines.push_back({"HARDEST BRAKE", text_cell(g_text(std::fabs(lap.peak_brake_g)))});
    return lines;
}

std::vector<StintChangeRow> stint_change_rows(const LapRecord& first, const LapRecord& last, TempUnit temp,
                                              PressureUnit pressure) {
    static constexpr std::array<std::string_view, 4> k_wheels{"FL", "FR", "RL", "RR"};
    std::vector<StintChangeRow> rows;
    // Values and changes in the configured units: a temperature change has no offset.
    const std::string_view degrees = temp == TempUnit::Fahrenheit ? " °F" : " °C";
    auto add = [&](std::string_view wheel, std::string_view what, float a, float b, bool is_pressure) {
        const float sa = is_pressure ? pressure_in(a, pressure) : (temp == TempUnit::Fahrenheit ? 1.8f * a + 32.0f : a);
        const float sb = is_pressure ? pressure_in(b, pressure) : (temp == TempUnit::Fahrenheit ? 1.8f * b + 32.0f : b);
        const int decimals = is_pressure && pressure == PressureUnit::Bar ? 2 : 1;
        const std::string unit = is_pressure ? " " + std::string(pressure_unit_word(pressure)) : std::string(degrees);
        const float d = sb - sa;
        const float step = decimals == 2 ? 0.005f : 0.05f;
        rows.push_back({fmt::format("{} {}", wheel, what), fmt::format("{:.{}f}{}", sa, decimals, unit),
                        fmt::format("{:.{}f}{}", sb, decimals, unit),
                        text_cell(signed_fixed(d, decimals), std::fabs(d) < step ? Tone::Weak : Tone::Accent)});
    };
    for (std::size_t w = 0; w < 4; ++w) add(k_wheels[w], "TYRE", first.avg_tyre_temp[w], last.avg_tyre_temp[w], false);
    for (std::size_t w = 0; w < 4; ++w) {
        add(k_wheels[w], "PRESSURE", first.avg_wheels_pressure[w], last.avg_wheels_pressure[w], true);
    }
    for (std::size_t w = 0; w < 4; ++w) add(k_wheels[w], "BRAKE", first.avg_brake_temp[w], last.avg_brake_temp[w], false);
    return rows;
}

}  // namespace korvane
