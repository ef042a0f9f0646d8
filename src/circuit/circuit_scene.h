#pragma once

// What the 3D circuit view paints, worked out without a window: one list of shapes in screen
// points, in painting order and tagged with their layer (shadow, pit lane, road base, road
// surface, kerbs, DRS zones, start and sector lines, the best lap's line, the current lap, the
// pointer's read-out, corner names, the car, the legend), and the height profile under the
// view. circuit_paint.h puts the list onto a draw list.
//
//   CircuitScene scene{&projection, &view, ...};
//   paint_list(draw_list, circuit_scene(scene));

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit_view.h"
#include "ui/colour.h"

namespace korvane::circuit {

enum class Layer : std::uint8_t {
    Shadow,
    PitLane,
    RoadBase,
    RoadSurface,
    Kerbs,
    DrsZones,
    StartLine,
    SectorLines,
    BestLap,
    LapLine,
    Readout,
    CornerNames,
    Car,
    Legend,
    HeightProfile,
};

// Triangles over vertices with a colour each.
struct PaintMesh {
    std::vector<Vec2> vertices;
    std::vector<ui::Rgba8> colours;
    std::vector<std::uint32_t> triangles;
};

// An open line through the points.
struct PaintLine {
    std::vector<Vec2> points;
    ui::Rgba8 colour;
    float width = 1.0f;
};

struct Segment {
    Vec2 a;
    Vec2 b;
    ui::Rgba8 colour;
    float width = 1.0f;
};
// Separate straight segments (the lap line's passes).
struct PaintSegments {
    std::vector<Segment> segments;
};

// A closed outline, filled and edged.
struct PaintShape {
    std::vector<Vec2> outline;
    ui::Rgba8 fill;
    ui::Rgba8 edge;
    float edge_width = 1.0f;
};

struct PaintCircle {
    Vec2 centre;
    float radius = 1.0f;
    ui::Rgba8 colour;
    float width = 0.0f;  // 0 fills it
};

struct PaintCard {
    Vec2 min;
    Vec2 max;
    ui::Rgba8 fill;
    ui::Rgba8 edge;
    float rounding = 0.0f;
};

// Where `at` lies on the text's box.
enum class TextAnchor : std::uint8_t { TopLeft, Centre, BottomCentre, LeftMiddle, RightMiddle };

struct PaintText {
    Vec2 at;
    TextAnchor anchor = TextAnchor::TopLeft;
    std::string text;
    ui::Rgba8 colour;
    float size = 11.0f;
};

enum class ShapeKind : std::uint8_t { Mesh, Line, Segments, Shape, Circle, Card, Text };

// The shapes in painting order: each entry names its layer and where its shape is kept.
struct PaintList {
    struct Entry {
        Layer layer;
        ShapeKind kind;
        std::size_t index;
    };
    std::vector<Entry> order;
    std::vector<PaintMesh> meshes;
    std::vector<PaintLine> lines;
    std::vector<PaintSegments> segments;
    std::vector<PaintShape> shapes;
    std::vector<PaintCircle> circles;
    std::vector<PaintCard> cards;
    std::vector<PaintText> texts;

    void add(Layer layer, PaintMesh shape) { keep(layer, ShapeKind::Mesh, meshes, std::move(shape)); }
    void add(Layer layer, PaintLine shape) { keep(layer, ShapeKind::Line, lines, std::move(shape)); }
    void add(Layer layer, PaintSegments shape) { keep(layer, ShapeKind::Segments, segments, std::move(shape)); }
    void add(Layer layer, PaintShape shape) { keep(layer, ShapeKind::Shape, shapes, std::move(shape)); }
    void add(Layer layer, PaintCircle shape) { keep(layer, ShapeKind::Circle, circles, std::move(shape)); }
    void add(Layer layer, PaintCard shape) { keep(layer, ShapeKind::Card, cards, std::move(shape)); }
    void add(Layer layer, PaintText shape) { keep(layer, ShapeKind::Text, texts, std::move(shape)); }

private:
    template <class T>
    void keep(Layer layer, ShapeKind kind, std::vector<T>& list, T shape) {
        order.push_back({layer, kind, list.size()});
        list.push_back(std::move(shape));
    }
};

// Width of a text at a size, in points.
using TextWidth = std::function<float(std::string_view text, float size)>;

struct CircuitScene {
    const CircuitProjection* projection = nullptr;
    const CircuitView* view = nullptr;
    std::span<const TrackSection> sections;
    std::span<const DrsZone> drs_zones;
    std::span<const Sample> lap;  // the current lap, already thinned
    float top_speed = 1.0f;       // over the whole current lap, at least 1
    const Sample* newest = nullptr;
    std::span<const std::array<float, 2>> car_outline;  // metres about the car's centre
    Vec2 view_min;   // the view's rectangle on the screen
    Vec2 view_max;
    std::optional<Vec2> pointer;  // on the screen, while it is over the view
    TextWidth text_width;
};

PaintList circuit_scene(const CircuitScene& scene);

// The strip under the view (EVERYTHING): the heights along the line fading downward, the car's
// place and the climb.
PaintList height_profile(const CircuitProjection& projection, Vec2 min, Vec2 max, const Sample* newest);

// A named stretch's middle, over the line for one that runs over it.
float stretch_middle(const TrackSection& section);

}  // namespace korvane::circuit
