#pragma once

// The circuit seen from above with one lap drawn on it, coloured by a channel, with marks for
// the start, sectors, corners and braking, the reference lap, the car, a scale bar and a ring
// at the cursor. Drag pans, the wheel zooms about the pointer, a double click fits the circuit.
//
//   if (auto at = circuit::paint_track_map(height, view, input)) cursor = at;

#include <optional>
#include <span>
#include <utility>

#include "circuit/map_geometry.h"
#include "live/road_edge.h"

namespace korvane::circuit {

// The car's outline in metres about its centre (x to its left, y to the nose) and its length.
struct MapCarShape {
    std::span<const MapXY> outline;
    float length_m = 0.0f;
};

// Built by the caller every frame; the lists are borrowed for the call.
struct TrackMapInput {
    std::optional<float> marker;   // lap position of the car
    std::optional<float> cursor;   // lap position of the cursor ring
    std::optional<float> heading;  // radians, atan2(dx, dy)
    std::span<const MapXY> circuit;
    std::span<const Sample> lap;
    std::span<const CornerFigures> corners;  // marked at their apex
    std::span<const float> sector_starts;
    std::span<const TrackSection> named_sections;
    std::span<const MapXY> pit_lane;
    std::span<const Sample> reference;
    const std::pair<MapPoints, MapPoints>* road_edges = nullptr;
    std::optional<MapCarShape> car_shape;
    bool show_corners = true;
    bool show_sectors = true;
    bool show_braking = false;
    bool show_reference = true;
    MapColour colour_by = MapColour::Speed;
};

// The map's region as a control, for scripted runs and tests.
inline constexpr const char* k_track_map_caption = "track map";
inline constexpr const char* k_map_waits = "the map appears once a lap has been driven";

// Draws across the available width, `height` high, at the layout cursor; answers the lap
// position of the line's point under the pointer, if any.
std::optional<float> paint_track_map(float height, MapView& view, const TrackMapInput& input);

}  // namespace korvane::circuit
