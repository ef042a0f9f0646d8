#include "screens/telemetry/over_the_lap_figures.h"

#include <algorithm>
#include <cmath>

#include "widgets/plot_lap.h"

namespace korvane {
namespace {

constexpr std::size_t k_buckets = 600;

unsigned bucket_of(float distance) {
    if (std::isnan(distance)) return 0;
    const float scaled = std::clamp(distance, 0.0f, 1.0f) * static_cast<float>(k_buckets);
    return static_cast<unsigned>(std::floor(scaled));
}

float speed(const TelemetryPoint& p) { return p.speed; }
float throttle_percent(const TelemetryPoint& p) { return p.gas * 100.0f; }
float brake_percent(const TelemetryPoint& p) { return p.brake * 100.0f; }
float lateral_g(const TelemetryPoint& p) { return p.lat_g; }
float slip(const TelemetryPoint& p) { return p.slip_avg; }

}  // namespace

std::vector<TelemetryPoint> thin_lap_samples(std::span<const TelemetryPoint* const> points) {
    std::vector<TelemetryPoint> out;
    if (points.size() <= k_buckets) {
        out.reserve(points.size());
        for (const TelemetryPoint* p : points) out.push_back(*p);
        return out;
    }
    out.reserve(k_buckets + 1);
    unsigned previous = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const unsigned b = bucket_of(points[i]->distance);
        if (i == 0 || b != previous) out.push_back(*points[i]);
        previous = b;
    }
    return out;
}

float over_the_lap_plot_height(float available) {
    const float h = available / 3.0f - 52.0f;
    if (!(h >= 56.0f)) return 56.0f;  // NaN too
    return std::min(h, 240.0f);
}

std::array<LapPlot, 3> over_the_lap_plots(const PlotColours& c) {
    return {{
        {"SPEED AND REVS", "tel-speed", 0.0, 320.0, {{"km/h", " km/h", &speed, widgets::pack_series_colour(c.accent), Better::Neutral}}},
        {"PEDALS",
         "tel-pedals",
         0.0,
         100.0,
         {{"throttle", " %", &throttle_percent, widgets::pack_series_colour(c.good), Better::Neutral},
          {"brake", " %", &brake_percent, widgets::pack_series_colour(c.alarm), Better::Neutral}}},
        {"GRIP",
         "tel-grip",
         -3.0,
         3.0,
         {{"lateral g", " g", &lateral_g, widgets::pack_series_colour(c.accent), Better::Neutral},
          {"slip", "", &slip, widgets::pack_series_colour(c.warning), Better::Neutral}}},
    }};
}

}  // namespace korvane
