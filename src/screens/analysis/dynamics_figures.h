#pragma once

// The DYNAMICS page's figures, folded over the analysed samples each frame.

#include <span>
#include <string>
#include <vector>

#include "screens/analysis/overview_figures.h"
#include "telemetry/sample.h"

namespace korvane {

struct LapPeaks {
    float peak_lateral = 0.0f;          // largest |lat g|
    float hardest_braking = 0.0f;       // smallest lon g, never above 0
    float hardest_acceleration = 0.0f;  // largest lon g, never below 0
    int scale = 1;                      // the friction circle's radius in whole g, at least 1
    float blended_share = 0.0f;         // samples past 0.35 g on both axes, of all
};

// Over the lap's whole trace (or the lap being driven), as every page measures a lap.
LapPeaks lap_peaks(std::span<const TelemetryPoint> samples);
std::vector<OverviewRow> peaks_rows(const LapPeaks& peaks);

inline constexpr std::string_view k_friction_explanation =
    "A tyre has one grip budget and spends it sideways, forwards or backwards. Dots filling the ring mean it is "
    "being spent; a cross with an empty middle means braking and turning are happening one after the other instead "
    "of blending, which is where most of a lap goes.";

}  // namespace korvane
