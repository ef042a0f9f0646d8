#pragma once

// The smaller plots on the line-plot widget: the engine curves over the band of where the lap
// was spent, the friction circle, and the one-line plot of a user screen's document.
//
//   { Plot plot("engine-curves", options); engine_curves_body(plot, curves); }
//   engine_curves_readout(curves.caption, curves.peak_power, curves.peak_torque);
//   { Plot plot("friction", options); friction_circle_body(plot, 2.2, points); }
//   document_line_plot("lap speed", points, colour);

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colour.h"
#include "widgets/plot.h"
#include "widgets/plot_view.h"

namespace korvane::widgets {

inline constexpr double engine_bin_rpm = 500.0;

struct EngineCurves {
    // Time of the lap spent in each 500 rpm bin (bin i covers 500 i to 500 (i + 1) rpm).
    std::vector<float> bands;
    float largest_band = 1.0f;  // never below 1
    float band_top = 0.0f;      // the top of the band scale: the largest curve value
    std::string caption;
    std::vector<PlotPoint> torque;  // (rpm, Nm)
    std::vector<PlotPoint> power;   // (rpm, bhp)
    std::optional<PlotPoint> peak_power;
    std::optional<PlotPoint> peak_torque;
};

// One bar of the band behind the curves, in plot coordinates.
struct EngineBandBar {
    double x0 = 0.0;
    double x1 = 0.0;
    float top = 0.0f;
};
// Bars for the bins holding more than nothing: 480 rpm wide, as high as their share of the
// largest bin times 90 % of the band top.
std::vector<EngineBandBar> engine_band_bars(std::span<const float> bands, float largest_band, float band_top);

ui::Rgba8 torque_colour();
void engine_curves_body(Plot& plot, const EngineCurves& curves);

// The readout row under the engine plot: texts left to right, separators between them.
struct ReadoutItem {
    enum class Kind : std::uint8_t { Caption, Text, Separator };
    Kind kind = Kind::Text;
    std::string text;
};
std::vector<ReadoutItem> engine_readout_items(std::string_view caption, std::optional<PlotPoint> peak_power,
                                              std::optional<PlotPoint> peak_torque);
inline constexpr std::string_view engine_band_sentence = "the band behind is where this lap was spent";
void engine_curves_readout(std::string_view caption, std::optional<PlotPoint> peak_power,
                           std::optional<PlotPoint> peak_torque);

// The closed circle of the car's grip: 97 points, the last repeating the first.
std::vector<PlotPoint> friction_circle_points(double radius_g);
void friction_circle_body(Plot& plot, double radius_g, std::span<const PlotPoint> points);

void document_line_plot(std::string_view name, std::span<const PlotPoint> points, ui::Rgba8 colour);
// The name the screen language's screens know it by.
inline void lap_line_plot(std::string_view name, std::span<const PlotPoint> points, ui::Rgba8 colour) {
    document_line_plot(name, points, colour);
}

}  // namespace korvane::widgets
