#pragma once

// The flat circuit map's figures, worked out without a window: the view's pan and zoom, the
// projection of map metres onto the drawing region, the thinned lap, the lap line's colours and
// their runs, the marks (corners, braking), the car as an arrow or its own outline, the scale bar
// and the point under the pointer. track_map.h paints what this works out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/content.h"
#include "telemetry/corners.h"
#include "telemetry/sample.h"
#include "ui/colour.h"
#include "ui/triangulate.h"

namespace korvane::circuit {

using ui::Vec2;
using MapXY = std::array<float, 2>;

// Pan (points, added to the region's centre) and zoom (1 to 60), kept by the caller.
struct MapView {
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float zoom = 1.0f;

    // Zoomed or panned away from the fitted view.
    bool moved() const;
};

enum class MapColour : std::uint8_t { Speed, Throttle, Brake, Grip, Delta, Plain };

inline constexpr float k_min_zoom = 1.0f;
inline constexpr float k_max_zoom = 60.0f;
// One notch of the mouse wheel (ImGui's io.MouseWheel of 1) counts as this many points of scroll.
inline constexpr float k_points_per_wheel_notch = 50.0f;
// A pointer nearer than this to the lap's line picks a point of it.
inline constexpr float k_hover_reach = 18.0f;
// Fewer lap samples than this many and the map is not drawn.
inline constexpr std::size_t k_least_map_samples = 8;

void drag_map(MapView& view, Vec2 movement);
// `scroll` in points; `pointer` is the pointer's position relative to the region's centre, when
// known: the map point under it stays where it is.
void zoom_map(MapView& view, float scroll, std::optional<Vec2> pointer);
void fit_map(MapView& view);

struct MapBounds {
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
};
// Over the circuit when it has 9 points or more, else over the lap's positions.
MapBounds map_bounds(std::span<const MapXY> circuit, std::span<const Sample> lap);

struct MapProjection {
    float scale = 0.0f;  // points per metre
    Vec2 centre;         // on the screen
    Vec2 middle;         // of the bounds, metres
    Vec2 operator()(float x, float y) const {
        return {centre.x + scale * (x - middle.x), centre.y + scale * (y - middle.y)};
    }
};
// `region_min` is the region's top-left corner.
MapProjection map_projection(const MapBounds& bounds, Vec2 region_min, float width, float height,
                             const MapView& view);

// The samples kept for drawing: each at least 1.5 points on screen from the one kept before,
// the first and (when its position differs) the last always.
std::vector<const Sample*> thin_map_points(std::span<const Sample> samples, const MapProjection& projection);

// Index of the kept sample whose lap position is nearest `position`, the first of equals.
std::optional<std::size_t> nearest_by_position(std::span<const Sample* const> kept, float position);

// Index of the projected point closest to the pointer when it is nearer than `k_hover_reach`.
std::optional<std::size_t> nearest_within_reach(std::span<const Vec2> points, Vec2 pointer);

struct MapPalette {
    ui::Rgba8 good;
    ui::Rgba8 alarm;
    ui::Rgba8 accent;
};

// One colour per kept sample, each channel's three lowest bits cleared. Delta compares `lap`
// (the whole lap the kept samples came from) with `reference`.
std::vector<ui::Rgba8> lap_line_colours(std::span<const Sample* const> kept, MapColour colour_by,
                                        std::span<const Sample> lap, std::span<const Sample> reference,
                                        const MapPalette& palette);

// The key of a colouring that stands for an amount (SPEED, and DELTA with a reference): the
// texts at its two ends, a caption when the ends do not say it all, and its colours from the
// low end up, as the line takes them. None for the others.
struct MapKey {
    std::string low;
    std::string high;
    std::string caption;
    std::vector<ui::Rgba8> stops;
};
std::optional<MapKey> map_key(std::span<const Sample* const> kept, MapColour colour_by, std::span<const Sample> lap,
                              std::span<const Sample> reference, const MapPalette& palette);

// A stretch of the lap line in one colour, points first..last inclusive.
struct ColourRun {
    std::size_t first = 0;
    std::size_t last = 0;
    ui::Rgba8 colour;
};
// The lines to draw: a run ends where the colour changes and the next starts at its last point,
// so a segment takes the colour of the sample it leads to. Runs of one point are left out.
std::vector<ColourRun> colour_runs(std::span<const ui::Rgba8> colours);


struct CornerLabel {
    std::string text;
    bool named = false;  // the track's name of the turn rather than "T{n}"
};
// Each corner's one name (see lap_corners): the track's turn, else "T{n}".
std::vector<CornerLabel> corner_labels(std::span<const CornerFigures> corners,
                                       std::span<const TrackSection> sections);

// Indices of the kept samples where braking (above 0.08) begins.
std::vector<std::size_t> braking_onsets(std::span<const Sample* const> kept);

// The car's own outline is drawn when it is over 14 points long and has more than 8 points.
bool car_outline_fits(float length_m, float scale, std::size_t outline_points);
// An outline point (metres about the car's centre) on the screen at `at`, turned to `heading`.
Vec2 place_outline_point(MapXY point, Vec2 at, float scale, float heading);
// The arrow's four corners, pointing along `heading`.
std::array<Vec2, 4> arrow_polygon(Vec2 at, float heading);

// Direction of travel from the sample four before the newest (the first when there are fewer
// than five) to the newest; none when they lie 0.1 m apart or less.
std::optional<float> map_heading(std::span<const Sample> samples);

struct ScaleBar {
    float metres = 0.0f;
    float length = 0.0f;  // points
    std::string text;
};
// A round length near 22 % of the region's width; none when the scale is not positive.
std::optional<ScaleBar> scale_bar(float width, float scale);

}  // namespace korvane::circuit
