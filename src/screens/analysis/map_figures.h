#pragma once

// What the MAP page and the small map of ALL CHANNELS show: the track data the screen keeps
// between track changes, what each tab hands the map, the page's sizes, and the rows of AT THE
// CURSOR and THE SHAPE OF THE LAP. Pure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "circuit/track_map.h"
#include "games/content.h"
#include "live/road_edge.h"
#include "screens/analysis/analysis_state.h"
#include "screens/analysis/corners_figures.h"
#include "telemetry/corners.h"
#include "telemetry/lap.h"
#include "telemetry/sample.h"

namespace korvane {

// The track as the screen last copied it; refreshed only when the live state's track
// generation moves.
struct AnalysisTrack {
    std::optional<std::uint64_t> generation;
    std::vector<circuit::MapXY> outline;  // the circuit line's points
    std::vector<TrackSection> sections;
    CircuitLine road;
    std::vector<circuit::MapXY> pit_line;
    std::optional<std::pair<MapPoints, MapPoints>> edges;  // from `road`, once its side is known
};
// Takes the live state's track data into `track` (call with the lock held).
void refresh_analysis_track(AnalysisTrack& track, std::uint64_t generation, const TrackContent& content,
                            const CircuitLine& line, const PitLane& pit);

// What one map is drawn and measured from this frame; it points into the frame's data.
struct MapInputs {
    std::optional<float> marker;
    std::optional<float> heading;
    std::span<const circuit::MapXY> outline;
    std::span<const TelemetryPoint> samples;
    std::span<const TelemetryPoint> reference;
    std::vector<CornerFigures> corners;
    std::vector<float> sector_marks;
    std::span<const TrackSection> sections;
    const CircuitLine* road = nullptr;
    const std::pair<MapPoints, MapPoints>* edges = nullptr;
    std::span<const circuit::MapXY> pit_line;
    const LapData* lap = nullptr;
    std::optional<circuit::MapCarShape> car_shape;
};

struct MapSources {
    const LapData* picked = nullptr;               // the picked session lap, when in range
    std::span<const TelemetryPoint> analysed;      // thinned
    std::span<const TelemetryPoint> driving;       // the lap being driven, thinned
    std::span<const TelemetryPoint> reference;
    const AnalysisTrack* track = nullptr;
    std::optional<circuit::MapCarShape> car_shape;
    LapCornersCache* corners = nullptr;  // keeps the corner list between frames; none: found afresh
};
MapInputs map_inputs(AnalysisTab tab, const MapSources& sources);
// The picked lap's whole trace when it has one, else the lap being driven (thinned).
std::span<const TelemetryPoint> whole_lap_samples(const LapData* picked, std::span<const TelemetryPoint> driving);

// The map's own input from the page's inputs and choices.
circuit::TrackMapInput track_map_input(const MapInputs& in, std::optional<float> cursor, MapColour colour_by,
                                       const MapLayers& layers);

// TRACK's width on a page `available` wide, and the map's height under the COLOUR BY row.
float map_track_panel_width(float available);
float map_height(float available);

// The corner holding a lap position (the first), and what WHERE reads there.
const CornerFigures* corner_at(std::span<const CornerFigures> corners, float position);
std::string where_on_track(float position, std::span<const TrackSection> sections, const CornerFigures* corner);

// Left plus right width of the road record's point at a lap position, when it carries widths.
std::optional<float> road_width_at(const CircuitLine& road, float position);

struct CaptionValue {
    std::string caption;
    std::string value;
    bool operator==(const CaptionValue&) const = default;
};
// AT THE CURSOR's rows; none without samples (and the page asks to hover without a cursor).
std::vector<CaptionValue> at_the_cursor_rows(const MapInputs& in, float cursor);
std::vector<CaptionValue> lap_shape_rows(const MapInputs& in);

inline constexpr const char* k_hover_to_read = "hover the track, or any plot, to read the lap here";
inline constexpr const char* k_map_hint =
    "Scroll to zoom, drag to move, double-click to fit. Hover the line to mark that point on every plot.";

}  // namespace korvane
