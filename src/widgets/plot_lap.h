#pragma once

// The lap channel plot: channels of a lap against the position in the lap (shown as per cent),
// over the same channels of a reference lap, with the shared cursor line, a readout of every
// channel at the pointed sample and a small "FIT" button back to the whole lap.
//
//   std::optional<float> at = widgets::lap_channel_plot("SPEED", 180.0f, 0.0, 320.0, lines,
//                                                       lap, reference, cursor);
//   if (at) cursor = at;   // every plot of the page follows on the next frame

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/catalogue.h"
#include "telemetry/sample.h"
#include "ui/colour.h"
#include "widgets/plot.h"

namespace korvane::widgets {

// A tick from 0 to 1 as a whole per cent ("25%"); anything else (outside, NaN) as "".
std::string lap_percent_label(double value);

// The index of the sample whose lap position is nearest to `position` (compared in double
// precision, the earlier one on a tie); none for no samples, or none with a position.
std::optional<std::size_t> nearest_sample(std::span<const Sample> samples, double position);

// A channel's colour: 0xRRGGBBAA as the catalogue writes them, and back from a look colour.
ui::Rgba8 series_colour(const ChannelSeries& line);
std::uint32_t pack_series_colour(ui::Rgba8 colour);
// The colour of a difference to the reference (lap minus reference) for a line.
ui::Rgba8 difference_colour(Better better, float difference, float reference_value);
inline constexpr ui::Rgba8 neutral_grey = ui::rgb(190, 190, 190);

// "1:23.456" from a lap time so far; "0:00.000" for 0 or less.
std::string readout_lap_time(std::int32_t ms);

// What the hover readout shows, top to bottom.
struct HoverReadoutRow {
    std::string name;
    ui::Rgba8 name_colour;
    std::string value;  // "212.4 km/h"
    // With a reference only:
    std::string reference;  // "ref 209.8"
    std::string difference;  // "+2.6"
    ui::Rgba8 difference_colour;
};

struct HoverReadout {
    float min_width = 200.0f;
    std::string position;   // "42.5%"
    std::string lap_time;   // "1:23.456"
    std::optional<std::string> delta;  // "+0.123 s to the reference"
    ui::Rgba8 delta_colour;
    std::vector<HoverReadoutRow> rows;
    std::string footer;  // "gear 4   ·   7210 rpm   ·   +1.21 g lat   ·   -0.35 g lon"
};

HoverReadout plot_hover_readout(std::span<const ChannelSeries> lines, const Sample& sample,
                                const Sample* reference);
// Draws the readout at the layout cursor (the plot puts it in a tooltip).
void draw_hover_readout(const HoverReadout& readout);

inline constexpr std::string_view fit_hint = "back to the whole lap — double-clicking the plot does the same";

// The reference lap's lines: one colour of their own, under the lap's, with one legend entry.
ui::Rgba8 reference_line_colour();
inline constexpr std::string_view reference_key = "reference";

// One lap plot of a stack, as the stack measures it before drawing.
struct LapPlotSpec {
    std::string_view id;
    float height = 0.0f;
    double y_min = 0.0;
    double y_max = 1.0;
    std::size_t legend_rows = 1;  // the lines, and the reference when there is one
};
PlotOptions lap_plot_options(const LapPlotSpec& plot);
// The legend's entries: the named lines with a reader, and one for the reference under them.
std::size_t lap_legend_rows(std::span<const ChannelSeries> lines, bool with_reference);
// The least height of a lap plot: its FIT strip, its labels and its legend clear of each other.
float lap_plot_min_height(std::size_t legend_rows);
// The gutters a stack of lap plots `width` wide shares: the widest any of them needs, so one
// lap position stands at one x on every plot of the stack. Measured in the ID scope the plots
// are drawn in, with the stack's shared x range (0: none).
PlotGutters lap_stack_gutters(std::span<const LapPlotSpec> plots, float width, ImGuiID x_range = 0);

// What a stack hands each of its plots: the gutters they share and the id of their one x range.
struct LapPlotShare {
    PlotGutters gutters;
    ImGuiID x_range = 0;
};

// A plot shorter than lap_plot_min_height for its legend is drawn at that height.
std::optional<float> lap_channel_plot(std::string_view id, float height, double y_min, double y_max,
                                      std::span<const ChannelSeries> lines, std::span<const Sample> samples,
                                      std::span<const Sample> reference, std::optional<float> cursor,
                                      const LapPlotShare& share = {});

}  // namespace korvane::widgets
