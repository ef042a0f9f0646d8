#include "screens/analysis/dynamics_figures.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "telemetry/lap_quantities.h"

namespace korvane {

LapPeaks lap_peaks(std::span<const TelemetryPoint> samples) {
    LapPeaks p;
    std::size_t blended = 0;
    p.peak_lateral = peak_lateral_g(samples);
    p.hardest_braking = -hardest_braking_g(samples);
    for (const TelemetryPoint& s : samples) {
        p.hardest_acceleration = std::max(p.hardest_acceleration, s.lon_g);
        if (std::fabs(s.lat_g) > 0.35f && std::fabs(s.lon_g) > 0.35f) ++blended;
    }
    const float reach = std::max({p.peak_lateral, std::fabs(p.hardest_braking), 1.0f});
    p.scale = std::max(saturate_cast<int>(std::ceil(reach)), 1);
    if (!samples.empty()) p.blended_share = static_cast<float>(blended) / static_cast<float>(samples.size());
    return p;
}

std::vector<OverviewRow> peaks_rows(const LapPeaks& p) {
    return {{"PEAK LATERAL", g_text(p.peak_lateral)},
            {"HARDEST BRAKING", g_text(std::fabs(p.hardest_braking))},
            {"HARDEST ACCELERATION", g_text(p.hardest_acceleration)},
            {"BUDGET DRAWN AT", fmt::format("{} g", p.scale)},
            {"BLENDED", fmt::format("{:.0f} % of the lap", p.blended_share * 100.0f)}};
}

}  // namespace korvane
