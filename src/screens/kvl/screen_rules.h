#pragma once

// What a user screen shows, worked out without a window: when to prepare again, the points of
// a line over the lap, the runs of a canvas path and how they fit an area, arcs, rows of
// columns, and the colour and texts of one panel line.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/document_files.h"
#include "kvl/eval.h"
#include "ui/triangulate.h"

namespace korvane::kvl {

// The lap's sample count in the upper half, the newest sample's lap time in the lower.
std::uint64_t preparation_key(std::size_t lap_samples, std::int32_t newest_lap_ms);

inline constexpr std::chrono::milliseconds preparation_interval{100};

// Whether the tab prepares again: the data moved (or it never prepared) and the last
// preparation is at least preparation_interval old.
bool preparation_due(const UserScreenTab& tab, std::uint64_t key, std::chrono::steady_clock::time_point now);

inline constexpr std::size_t line_bins = 400;

// The (lap position, value) points of a line over the lap: every finite one up to line_bins
// samples, else the lowest and highest of each run of samples in one bin.
LinePoints lap_line_points(const Formula& formula, std::span<const Sample> lap);

// A canvas path's runs over the lap: about line_bins samples, broken where a number is not
// finite; runs of fewer than two points are dropped.
std::vector<LinePoints> path_runs(const Formula& across, const Formula& along, std::span<const Sample> lap);

// How a path's points map into an area: centred on the data, one scale for both axes.
struct PathFit {
    float centre_x = 0.0f;
    float centre_y = 0.0f;
    float scale = 1.0f;
};

// None when the runs span nothing in x or in y (a vertical line, one point, no points).
std::optional<PathFit> fit_path(std::span<const LinePoints> runs, float width, float height);

// A data point in an area centred on (cx, cy): larger y is higher on screen.
ui::Vec2 map_path_point(const PathFit& fit, float cx, float cy, float x, float y);

// Straight segments an arc from `from` to `to` (degrees) is drawn with: 2 to 180.
unsigned arc_segments(float from, float to);
// The point at angle a (degrees, 0 straight up, clockwise) of a circle.
ui::Vec2 arc_point(float cx, float cy, float radius, float degrees);

// How many panels each row holds: `columns` a row (0 counts as 1), the last row the rest.
std::vector<std::size_t> panel_rows(std::size_t panels, unsigned columns);

enum class RowTone : std::uint8_t { Emphasis, Warning, Alarm };

// An alert makes the row alarm; a warn makes it warning unless it is already alarm.
RowTone row_tone(std::span<const ActionOutput> actions);

// Whether a line with a condition is shown: only with a sample and a finite non-zero value.
bool condition_holds(const CompiledPanelLine& line, const Sample* sample, std::span<const float> values);

// The text of the last title action, if any ran.
std::optional<std::string> last_title(std::span<const ActionOutput> actions);

// A value with `decimals` decimals and " unit" when there is one; "—" without a value.
std::string value_text(float value, unsigned decimals, std::string_view unit);

// The text in capitals (Unicode upper case).
std::string capitals(std::string_view text);

// (value − low) ÷ (high − low) clamped to 0..1; 0 when that is NaN.
float bar_fraction(float value, float low, float high);

}  // namespace korvane::kvl
