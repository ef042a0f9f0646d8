#include "screens/analysis/engine_figures.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "telemetry/lap_quantities.h"

namespace korvane {

DrivingShares driving_shares(std::span<const TelemetryPoint> samples) {
    DrivingShares d;
    d.samples = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const TelemetryPoint& s = samples[i];
        if (s.gear >= 1) ++d.gear_samples[static_cast<std::size_t>(std::min(s.gear, 7)) - 1];
        d.peak_revs = i == 0 ? s.rpms : std::max(d.peak_revs, s.rpms);
    }
    d.gear_top = std::max<std::size_t>(*std::max_element(d.gear_samples.begin(), d.gear_samples.end()), 1);
    d.gear_changes = static_cast<std::size_t>(gear_changes(samples));
    d.full_throttle_share = full_throttle_percent(samples) / 100.0f;
    d.coasting_share = coasting_percent(samples) / 100.0f;
    return d;
}

std::vector<GearMeter> gear_meters(const DrivingShares& d) {
    std::vector<GearMeter> out;
    if (d.samples == 0) return out;
    for (std::size_t g = 0; g < d.gear_samples.size(); ++g) {
        const std::size_t c = d.gear_samples[g];
        if (c == 0) continue;
        const float share = static_cast<float>(c) / static_cast<float>(d.samples) * 100.0f;
        out.push_back({fmt::format("{}", g + 1), static_cast<float>(c) / static_cast<float>(d.gear_top),
                       fmt::format("{:.0f} %", share)});
    }
    return out;
}

std::vector<OverviewRow> lap_driven_rows(const DrivingShares& d) {
    return {{"FULL THROTTLE", percent_text(d.full_throttle_share * 100.0f)},
            {"COASTING", percent_text(d.coasting_share * 100.0f)},
            {"GEAR CHANGES", fmt::format("{}", d.gear_changes)},
            {"PEAK REVS", fmt::format("{} rpm", d.peak_revs)}};
}

namespace {

bool finite_point(const std::array<float, 2>& p) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

std::vector<widgets::PlotPoint> curve_points(const std::vector<std::array<float, 2>>& curve) {
    std::vector<widgets::PlotPoint> out;
    out.reserve(curve.size());
    for (const auto& p : curve) {
        if (finite_point(p)) out.push_back({p[0], p[1]});
    }
    return out;
}

std::optional<widgets::PlotPoint> peak_of(const std::vector<widgets::PlotPoint>& curve) {
    std::optional<widgets::PlotPoint> peak;
    for (const widgets::PlotPoint& p : curve) {
        if (!peak || p.y >= peak->y) peak = p;
    }
    return peak;
}

}  // namespace

float engine_rpm_top(const CarSheet& sheet) {
    float top = 0.0f;
    for (auto it = sheet.torque_curve.rbegin(); it != sheet.torque_curve.rend(); ++it) {
        if (finite_point(*it)) {
            top = (*it)[0];
            break;
        }
    }
    return std::clamp(top, 1000.0f, k_engine_rpm_cap);
}

widgets::EngineCurves engine_curves(const CarSheet& sheet, std::span<const TelemetryPoint> samples) {
    widgets::EngineCurves c;
    c.caption = sheet.name;
    c.torque = curve_points(sheet.torque_curve);
    c.power = curve_points(sheet.power_curve);
    c.peak_power = peak_of(c.power);
    c.peak_torque = peak_of(c.torque);
    double top = 1.0;
    for (const auto* curve : {&c.torque, &c.power}) {
        for (const widgets::PlotPoint& p : *curve) top = std::max(top, p.y);
    }
    c.band_top = static_cast<float>(top);
    const float rpm_top = engine_rpm_top(sheet);
    const std::size_t bins = saturate_cast<std::size_t>(std::ceil(rpm_top / 500.0f)) + 1;
    c.bands.assign(bins, 0.0f);
    for (const TelemetryPoint& s : samples) {
        const std::size_t bin = static_cast<std::size_t>(s.rpms / 500u);
        if (bin < bins) c.bands[bin] += 1.0f;
    }
    c.largest_band = std::max(1.0f, *std::max_element(c.bands.begin(), c.bands.end()));
    return c;
}

}  // namespace korvane
