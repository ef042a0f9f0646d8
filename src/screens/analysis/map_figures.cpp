#include "screens/analysis/map_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/signed_text.h"
#include "telemetry/lap_math.h"
#include "telemetry/lap_quantities.h"
#include "widgets/readouts.h"

namespace korvane {

void refresh_analysis_track(AnalysisTrack& track, std::uint64_t generation, const TrackContent& content,
                            const CircuitLine& line, const PitLane& pit) {
    if (track.generation == generation) return;
    track.generation = generation;
    track.outline.clear();
    track.outline.reserve(line.points.size());
    for (const CircuitPoint& p : line.points) track.outline.push_back({p.x, p.y});
    track.sections = content.sections;
    track.road = line;
    track.pit_line = pit.points;
    track.edges = collect_roadside_points(line);
}

std::span<const TelemetryPoint> whole_lap_samples(const LapData* picked, std::span<const TelemetryPoint> driving) {
    if (picked != nullptr && !picked->telemetry_trace.empty()) return picked->telemetry_trace;
    return driving;
}

MapInputs map_inputs(AnalysisTab tab, const MapSources& src) {
    MapInputs in;
    const bool map_tab = tab == AnalysisTab::Map;
    if (map_tab) {
        in.samples = whole_lap_samples(src.picked, src.driving);
        in.lap = src.picked;
    } else {
        in.samples = src.analysed;
    }
    in.reference = src.reference;
    const std::span<const TrackSection> turns =
        src.track != nullptr ? std::span<const TrackSection>(src.track->sections) : std::span<const TrackSection>{};
    in.corners = src.corners != nullptr ? src.corners->of(in.samples, turns) : lap_corners(in.samples, turns);
    if (src.picked != nullptr) in.sector_marks = sector_split_times(src.picked->telemetry_trace, src.picked->sectors);
    // MAP marks the car only on the lap being driven; the small map marks the end of any lap.
    const std::span<const TelemetryPoint> marked = map_tab ? src.driving : src.analysed;
    if ((!map_tab || src.picked == nullptr) && !marked.empty()) {
        in.marker = marked.back().distance;
        in.heading = circuit::map_heading(marked);
    }
    if (src.track != nullptr) {
        in.outline = src.track->outline;
        in.sections = src.track->sections;
        in.road = &src.track->road;
        in.edges = src.track->edges ? &*src.track->edges : nullptr;
        in.pit_line = src.track->pit_line;
    }
    in.car_shape = src.car_shape;
    return in;
}

circuit::TrackMapInput track_map_input(const MapInputs& in, std::optional<float> cursor, MapColour colour_by,
                                       const MapLayers& layers) {
    circuit::TrackMapInput t;
    t.marker = in.marker;
    t.cursor = cursor;
    t.heading = in.heading;
    t.circuit = in.outline;
    t.lap = in.samples;
    t.corners = in.corners;
    t.sector_starts = in.sector_marks;
    t.named_sections = in.sections;
    t.pit_lane = in.pit_line;
    t.reference = in.reference;
    t.road_edges = in.edges;
    t.car_shape = in.car_shape;
    t.show_corners = layers.corners;
    t.show_sectors = layers.sectors;
    t.show_braking = layers.braking;
    t.show_reference = layers.reference;
    t.colour_by = colour_by;
    return t;
}

float map_track_panel_width(float available) { return std::max(available - 330.0f, 360.0f); }

float map_height(float available) { return std::max(available, 320.0f) - 34.0f; }

const CornerFigures* corner_at(std::span<const CornerFigures> corners, float position) {
    for (const CornerFigures& c : corners) {
        if (c.start <= position && position <= c.end) return &c;
    }
    return nullptr;
}

std::string where_on_track(float position, std::span<const TrackSection> sections, const CornerFigures* corner) {
    const auto section = std::find_if(sections.begin(), sections.end(),
                                      [&](const TrackSection& s) { return section_holds(s, position); });
    const bool named = section != sections.end();
    if (corner != nullptr) {
        const char* arrow = corner->positive_side ? "→" : "←";
        if (named) return fmt::format("T{} {} · {}", corner->number, arrow, section->name);
        return fmt::format("T{} {}", corner->number, arrow);
    }
    return named ? section->name : std::string("between corners");
}

std::optional<float> road_width_at(const CircuitLine& road, float position) {
    const float whole = road.length();
    if (road.points.size() < 2 || !(whole > 0.0f)) return std::nullopt;
    float lap = std::fmod(position, 1.0f);
    if (lap < 0.0f) lap += 1.0f;
    const float d = lap * whole;
    auto at = std::lower_bound(road.points.begin(), road.points.end(), d,
                               [](const CircuitPoint& p, float v) { return p.distance < v; });
    if (at == road.points.end()) at = road.points.end() - 1;
    if (at->has_widths != 1) return std::nullopt;
    return at->w1 + at->w2;
}

std::vector<CaptionValue> at_the_cursor_rows(const MapInputs& in, float c) {
    std::vector<CaptionValue> rows;
    if (in.samples.empty()) return rows;
    const TelemetryPoint* s = &in.samples.front();
    float gap = std::numeric_limits<float>::infinity();
    for (const TelemetryPoint& p : in.samples) {
        const float g = std::fabs(p.distance - c);
        if (g < gap) gap = g, s = &p;
    }
    const CornerFigures* corner = corner_at(in.corners, c);
    rows.push_back({"ROUND THE LAP", fmt::format("{:.1f} %", c * 100.0f)});
    rows.push_back({"WHERE", where_on_track(c, in.sections, corner)});
    rows.push_back({"SPEED", fmt::format("{:.0f} km/h", s->speed)});
    rows.push_back({"GEAR", fmt::format("{}", std::max(s->gear, 0))});
    rows.push_back({"RPM", fmt::format("{}", s->rpms)});
    rows.push_back({"THROTTLE", fmt::format("{:.0f} %", s->gas * 100.0f)});
    rows.push_back({"BRAKE", fmt::format("{:.0f} %", s->brake * 100.0f)});
    rows.push_back({"STEERING", signed_fixed(s->steer * 100.0f, 0) + " %"});
    rows.push_back({"LATERAL", signed_fixed(s->lat_g, 2) + " g"});
    rows.push_back({"LONGITUDINAL", signed_fixed(s->lon_g, 2) + " g"});
    rows.push_back({"SLIP", fmt::format("{:.2f}", s->slip_avg)});
    if (in.road != nullptr) {
        if (const std::optional<float> w = road_width_at(*in.road, c)) {
            rows.push_back({"ROAD HERE", fmt::format("{:.1f} m wide", *w)});
        }
        if (in.road->side == 0 && median_road_width(in.road->points)) {
            rows.push_back({"ROAD EDGES", "after one full lap"});
        }
    }
    rows.push_back({"INTO THE LAP", widgets::lap_time_text(s->time_ms)});
    return rows;
}

std::vector<CaptionValue> lap_shape_rows(const MapInputs& in) {
    const float n = in.samples.empty() ? 1.0f : static_cast<float>(in.samples.size());
    const auto braking =
        std::count_if(in.samples.begin(), in.samples.end(), [](const TelemetryPoint& p) { return p.brake > 0.05f; });
    const auto left = std::count_if(in.corners.begin(), in.corners.end(),
                                    [](const CornerFigures& c) { return !c.positive_side; });
    const auto right = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(in.corners.size()) - left, 0);
    std::vector<CaptionValue> rows;
    rows.push_back({"CORNERS", fmt::format("{}", in.corners.size())});
    rows.push_back({"LEFT / RIGHT", fmt::format("{} / {}", left, right)});
    rows.push_back({"SECTORS", fmt::format("{}", in.sector_marks.size() + 1)});
    if (in.road != nullptr) {
        if (const std::optional<float> w = median_road_width(in.road->points)) {
            rows.push_back({"ROAD, TYPICALLY", fmt::format("{:.1f} m wide", *w)});
        }
    }
    rows.push_back({"FULL THROTTLE", percent_text(full_throttle_percent(in.samples))});
    rows.push_back({"ON THE BRAKES", percent_text(static_cast<float>(braking) / n * 100.0f)});
    if (in.lap != nullptr) {
        if (in.lap->track_length_m > 0.0f) rows.push_back({"TRACK LENGTH", fmt::format("{:.0f} m", in.lap->track_length_m)});
        rows.push_back({"LAP", fmt::format("{}", in.lap->lap_number)});
        rows.push_back({"TIME", widgets::lap_time_text(in.lap->lap_time_ms)});
    }
    return rows;
}

}  // namespace korvane
