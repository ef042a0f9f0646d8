#pragma once

// The current lap on the 3D circuit: the colour ramp, each lap point's place, colour and width,
// the read-out card's lines and size, the legend's words and the height profile's caption.
// Colours come from the active look (ui/look.h); nothing here draws.
//
//   ui::Rgba8 c = channel_ramp(0.5f);                     // the good colour
//   auto p = lap_line_point(projection, view, sample, top_speed);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/circuit_view.h"
#include "ui/colour.h"

namespace korvane::circuit {

// Accent (0) through good (0.5) to highlight (1), the highlight being the accent under a
// one-colour look; t held within 0..1, channels truncated.
ui::Rgba8 channel_ramp(float t);

// A sample's own map position lifted to the road's height at its lap fraction, when it has one
// (x and y not both 0), the road there is in front of the camera and the point projects.
std::optional<Vec2> own_position(const CircuitProjection& projection, const Sample& sample);

// Where a sample sits on the projected road: its own map position lifted to the road's height
// when it has one and it projects, else the road's centre at its lap fraction; none when the
// road there is not in front of the camera.
std::optional<Vec2> sample_position(const CircuitProjection& projection, const Sample& sample);

// The against-best formula's value on a sample; NaN without the formula or when it cannot be had.
float against_best_value(const kvl::Formula* against_best, const Sample& sample);

// The ramp position 0..1 of a sample for a choice; `road_height` is the road's height at its
// lap fraction (0 when unknown).
float lap_line_value(ColourBy colour_by, const Sample& sample, float top_speed, float road_height,
                     const kvl::Formula* against_best);

struct LapLinePoint {
    Vec2 at;  // screen offset from the view's centre
    ui::Rgba8 colour;
    float width = 3.0f;
};

std::optional<LapLinePoint> lap_line_point(const CircuitProjection& projection, const CircuitView& view,
                                           const Sample& sample, float top_speed);

// Per channel, rounded.
ui::Rgba8 mean_colour(ui::Rgba8 a, ui::Rgba8 b);

// The pointer's card, in order: speed, gear, pedal, lap position and, when it can be had, the
// difference to the best lap.
std::vector<std::string> readout_lines(const Sample& sample, const kvl::Formula* against_best);

struct ReadoutCard {
    Vec2 min;  // top-left, same frame as the marked point
    Vec2 size;
    float text_size = 11.0f;
    float line_height = 15.0f;
};
ReadoutCard readout_card(Vec2 marked, std::span<const std::string> lines, float text_scale);

// The legend's two ends for a choice; none for NOTHING.
std::optional<std::pair<std::string_view, std::string_view>> legend_labels(ColourBy colour_by);

std::string height_profile_text(float height_range);

}  // namespace korvane::circuit
