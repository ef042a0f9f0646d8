// What the 3D circuit paints, without a window: the layers each level of detail draws and
// their order, the road meshes, kerb stripes, DRS zones and names across the start line, the
// car, the pointer's read-out, the legend and the height profile.

#include "circuit/circuit_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "circuit/circuit_colours.h"
#include "src/circuit/circuit_fixtures.h"
#include "ui/look.h"

namespace korvane::circuit {
namespace {

constexpr Vec2 k_min{100.0f, 50.0f};
constexpr Vec2 k_max{900.0f, 650.0f};
constexpr Vec2 k_middle{500.0f, 350.0f};

float fake_width(std::string_view text, float) { return 6.0f * static_cast<float>(text.size()); }

struct Scene {
    std::vector<AiPoint> line = testing::ring_line(128, 200.0f, 12.0f);
    CircuitView view = fresh_circuit_view();
    CircuitProjection projection;
    std::vector<TrackSection> sections;
    std::vector<DrsZone> zones;
    std::vector<Sample> lap;
    std::optional<Sample> newest;
    std::optional<Vec2> pointer;
    std::vector<std::array<float, 2>> outline;

    Scene() {
        view.points = lifted_points(line);
        project();
    }
    void project() {
        projection = build_projection({line, nullptr, {}, camera_key(view), {k_max.x - k_min.x, k_max.y - k_min.y}});
    }
    PaintList paint() const {
        CircuitScene s;
        s.projection = &projection;
        s.view = &view;
        s.sections = sections;
        s.drs_zones = zones;
        s.lap = lap;
        s.top_speed = 200.0f;
        s.newest = newest ? &*newest : nullptr;
        s.car_outline = outline;
        s.view_min = k_min;
        s.view_max = k_max;
        s.pointer = pointer;
        s.text_width = fake_width;
        return circuit_scene(s);
    }
    // A lap round the ring without map positions, one sample per hundredth.
    void drive(std::size_t samples) {
        for (std::size_t i = 0; i < samples; ++i) {
            Sample s;
            s.distance = static_cast<float>(i) / 100.0f;
            s.speed = 100.0f + static_cast<float>(i);
            lap.push_back(s);
        }
        newest = lap.back();
    }
};

std::vector<Layer> layers_of(const PaintList& list) {
    std::vector<Layer> out;
    for (const PaintList::Entry& e : list.order) {
        if (out.empty() || out.back() != e.layer) out.push_back(e.layer);
    }
    return out;
}

template <class T>
std::vector<const T*> shapes_in(const PaintList& list, Layer layer, const std::vector<T>& from) {
    std::vector<const T*> out;
    for (const PaintList::Entry& e : list.order) {
        if (e.layer != layer) continue;
        if constexpr (std::is_same_v<T, PaintMesh>) {
            if (e.kind == ShapeKind::Mesh) out.push_back(&from[e.index]);
        } else if constexpr (std::is_same_v<T, PaintLine>) {
            if (e.kind == ShapeKind::Line) out.push_back(&from[e.index]);
        } else if constexpr (std::is_same_v<T, PaintText>) {
            if (e.kind == ShapeKind::Text) out.push_back(&from[e.index]);
        } else if constexpr (std::is_same_v<T, PaintCircle>) {
            if (e.kind == ShapeKind::Circle) out.push_back(&from[e.index]);
        } else if constexpr (std::is_same_v<T, PaintShape>) {
            if (e.kind == ShapeKind::Shape) out.push_back(&from[e.index]);
        } else if constexpr (std::is_same_v<T, PaintCard>) {
            if (e.kind == ShapeKind::Card) out.push_back(&from[e.index]);
        }
    }
    return out;
}

TEST(CircuitLayers, EachLevelOfDetailPaintsItsOwnLayersInOrder) {
    Scene s;
    s.sections = {{"Hairpin", 0.4f, 0.5f}};
    s.zones = {{0.0f, 0.1f, 0.3f}};
    s.drive(90);
    s.view.best_lap = s.lap;
    for (Sample& b : s.view.best_lap) {
        const AiPoint& on = s.line[static_cast<std::size_t>(b.distance * 128.0f)];
        b.x = on.x;
        b.y = on.z;
    }
    s.pointer = k_middle;  // over the view but far from the lap: no read-out
    using L = Layer;
    struct Case {
        HowMuch how_much;
        ColourBy colour_by;
        std::vector<Layer> layers;
    };
    const Case cases[] = {
        {HowMuch::Plain, ColourBy::Speed, {L::RoadSurface, L::LapLine, L::Car, L::Legend}},
        {HowMuch::Full, ColourBy::Speed,
         {L::Shadow, L::RoadBase, L::RoadSurface, L::Kerbs, L::StartLine, L::BestLap, L::LapLine, L::Car, L::Legend}},
        {HowMuch::Everything, ColourBy::Speed,
         {L::Shadow, L::RoadBase, L::RoadSurface, L::Kerbs, L::DrsZones, L::StartLine, L::SectorLines, L::BestLap,
          L::LapLine, L::CornerNames, L::Car, L::Legend}},
        // NOTHING hides the lap line and the legend.
        {HowMuch::Plain, ColourBy::Nothing, {L::RoadSurface, L::Car}},
    };
    for (const Case& c : cases) {
        s.view.how_much = c.how_much;
        s.view.colour_by = c.colour_by;
        EXPECT_EQ(layers_of(s.paint()), c.layers) << static_cast<int>(c.how_much);
    }
    // The free camera casts no shadow.
    s.view.how_much = HowMuch::Full;
    s.view.points = lifted_points(s.line);
    toggle_free_camera(s.view);
    s.project();
    const std::vector<Layer> free = layers_of(s.paint());
    EXPECT_EQ(std::count(free.begin(), free.end(), L::Shadow), 0);
    EXPECT_EQ(free.front(), L::RoadBase);
    EXPECT_TRUE(layers_of(circuit_scene({})).empty());
}

TEST(CircuitLayers, RoadMeshesHoldTwoVerticesPerSectionInTheViewAndItsColours) {
    Scene s;
    s.view.how_much = HowMuch::Full;
    const PaintList list = s.paint();
    const std::size_t n = s.projection.road_sections.size();
    for (Layer layer : {Layer::Shadow, Layer::RoadBase, Layer::RoadSurface}) {
        const auto meshes = shapes_in(list, layer, list.meshes);
        ASSERT_EQ(meshes.size(), 1u);
        const PaintMesh& m = *meshes[0];
        EXPECT_EQ(m.vertices.size(), 2 * n);
        EXPECT_EQ(m.colours.size(), 2 * n);
        EXPECT_EQ(m.triangles.size(), 6 * n);  // every section visible, the loop closed
        for (std::uint32_t t : m.triangles) EXPECT_LT(t, m.vertices.size());
    }
    const PaintMesh& surface = *shapes_in(list, Layer::RoadSurface, list.meshes)[0];
    // The surface's vertices are the outer edges offset by the view's centre, inside the view.
    const ProjectedSection& first = s.projection.road_sections[0];
    EXPECT_EQ(surface.vertices[0], (Vec2{first.outer_left.x + k_middle.x, first.outer_left.y + k_middle.y}));
    for (Vec2 v : surface.vertices) {
        EXPECT_GE(v.x, k_min.x + 19.0f);
        EXPECT_LE(v.x, k_max.x - 19.0f);
        EXPECT_GE(v.y, k_min.y + 19.0f);
        EXPECT_LE(v.y, k_max.y - 19.0f);
    }
    const ui::Rgba8 bg = ui::look_colour(0), text = ui::look_colour(1);
    EXPECT_EQ(surface.colours[0], ui::mix_colour(bg, text, 0.16f + 0.26f * first.shade));
    const PaintMesh& base = *shapes_in(list, Layer::RoadBase, list.meshes)[0];
    EXPECT_EQ(base.colours[0], ui::mix_colour(bg, ui::look_colour(7), 0.07f + 0.07f * first.shade));
    EXPECT_EQ(shapes_in(list, Layer::Shadow, list.meshes)[0]->colours[0], ui::faded(text, 15.0f / 255.0f));
    // HEIGHT colours the surface by the ramp at the section's height, see-through with the shade.
    s.view.colour_by = ColourBy::Height;
    const PaintList by_height = s.paint();
    const PaintMesh& ramp = *shapes_in(by_height, Layer::RoadSurface, by_height.meshes)[0];
    const ProjectedSection& top = s.projection.road_sections[64];
    EXPECT_EQ(ramp.colours[128], ui::faded(channel_ramp(top.height), 0.55f + 0.45f * top.shade));
}

TEST(CircuitLayers, KerbsAlternateEveryEightMetres) {
    // A straight of 41 points a metre apart: 40 m of kerb on each side.
    Scene s;
    s.line = testing::straight_line(41);
    s.view.points = lifted_points(s.line);
    s.view.how_much = HowMuch::Full;
    s.project();
    const PaintList list = s.paint();
    const auto kerbs = shapes_in(list, Layer::Kerbs, list.meshes);
    ASSERT_EQ(kerbs.size(), 1u);
    const PaintMesh& k = *kerbs[0];
    // Pairs from each section to the next (the last to the first closes the loop), two strips of
    // four vertices each.
    ASSERT_EQ(k.vertices.size(), 41u * 8u);
    const ui::Rgba8 alarm = ui::look_colour(6), text = ui::look_colour(1);
    std::vector<ui::Rgba8> stripes;
    for (std::size_t b = 0; b < 40; ++b) {
        const ui::Rgba8 c = k.colours[b * 8];
        EXPECT_EQ(c, k.colours[b * 8 + 4]);  // both sides alike
        if (stripes.empty() || stripes.back() != c) stripes.push_back(c);
    }
    ASSERT_EQ(stripes.size(), 5u);
    const float shade = s.projection.road_sections[1].shade;
    EXPECT_EQ(stripes[0], ui::faded(alarm, 0.9f * shade));
    EXPECT_EQ(stripes[1], ui::faded(text, 0.9f * shade));
    EXPECT_EQ(stripes[2], stripes[0]);
    // Each strip reaches from the outer edge toward the road, 0.16 of the outer width thick (0.6..4).
    const ProjectedSection& sec = s.projection.road_sections[10];
    const Vec2 a = k.vertices[10 * 8], b = k.vertices[10 * 8 + 1];
    const float outer = std::hypot(sec.outer_left.x - sec.outer_right.x, sec.outer_left.y - sec.outer_right.y);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), std::clamp(0.16f * outer, 0.6f, 4.0f), 1e-3f);
}

TEST(CircuitOverlays, ADrsZoneAndACornerOverTheStartLine) {
    Scene s;
    s.view.how_much = HowMuch::Everything;
    s.sections = {{"Over the line", 0.98f, 0.02f}, {"Back straight", 0.4f, 0.6f}};
    s.zones = {{0.9f, 0.95f, 0.05f}, {0.0f, 0.5f, 0.505f}};  // the second holds too few sections
    const PaintList list = s.paint();
    const auto drs = shapes_in(list, Layer::DrsZones, list.lines);
    ASSERT_EQ(drs.size(), 1u);
    // The sections at 0.95 and on, then those up to 0.05: from the zone's start over the line. The
    // lap's length is the last section's distance, so section i sits at i / 127.
    ASSERT_EQ(drs[0]->points.size(), 7u + 7u);
    const Vec2 first = drs[0]->points.front();
    const ProjectedSection& s121 = s.projection.road_sections[121];
    EXPECT_EQ(first, (Vec2{s121.left_edge.x + k_middle.x, s121.left_edge.y + k_middle.y}));
    const ProjectedSection& s6 = s.projection.road_sections[6];
    EXPECT_EQ(drs[0]->points.back(), (Vec2{s6.left_edge.x + k_middle.x, s6.left_edge.y + k_middle.y}));
    EXPECT_EQ(drs[0]->colour, ui::look_colour(2));
    EXPECT_FLOAT_EQ(drs[0]->width, 2.0f);

    const auto names = shapes_in(list, Layer::CornerNames, list.texts);
    ASSERT_EQ(names.size(), 2u);
    const Vec2 at_line = circuit_point_at(s.projection, 0.0f)->first;
    EXPECT_EQ(names[0]->text, "Over the line");
    EXPECT_EQ(names[0]->at, (Vec2{at_line.x + k_middle.x, at_line.y + k_middle.y}));
    EXPECT_EQ(names[0]->anchor, TextAnchor::Centre);
    EXPECT_EQ(names[0]->colour, ui::faded(ui::look_colour(1), 0.75f));
    EXPECT_FLOAT_EQ(stretch_middle({"", 0.9f, 0.3f}), 0.1f);
    EXPECT_FLOAT_EQ(stretch_middle({"", 0.2f, 0.4f}), 0.3f);

    const auto across = shapes_in(list, Layer::SectorLines, list.lines);
    ASSERT_EQ(across.size(), 2u);
    const ui::Rgba8 dim = ui::look_colour(4);
    EXPECT_EQ(across[0]->colour, ui::scaled_with_alpha(dim, 2.0f, 255));
    const auto start = shapes_in(list, Layer::StartLine, list.lines);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_FLOAT_EQ(start[0]->width, 2.5f);
}

TEST(CircuitOverlays, TheCarOnTheCentreLineItsOutlineAndNothingWhenTheCameraLooksAway) {
    Scene s;
    s.view.how_much = HowMuch::Plain;
    s.view.colour_by = ColourBy::Nothing;
    s.sections = {{"Hairpin", 0.2f, 0.3f}};
    Sample car;
    car.distance = 0.25f;
    s.newest = car;
    PaintList list = s.paint();
    auto circles = shapes_in(list, Layer::Car, list.circles);
    ASSERT_EQ(circles.size(), 4u);  // the dot on the ground, two halos, the circle of radius 3
    const Vec2 road = circuit_point_at(s.projection, 0.25f)->first;
    const Vec2 expected{road.x + k_middle.x, road.y + k_middle.y};
    EXPECT_EQ(circles[1]->centre, expected);
    EXPECT_FLOAT_EQ(circles[1]->radius, 9.0f);
    EXPECT_FLOAT_EQ(circles.back()->radius, 3.0f);
    EXPECT_EQ(circles.back()->colour, ui::emphasis_colour());
    const auto name = shapes_in(list, Layer::Car, list.texts);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0]->text, "Hairpin");
    EXPECT_EQ(name[0]->at, (Vec2{expected.x, expected.y - 14.0f}));
    EXPECT_EQ(name[0]->anchor, TextAnchor::BottomCentre);

    // With an outline of its own the car is a filled shape laid along the line.
    s.outline = {{-1.0f, 2.0f}, {1.0f, 2.0f}, {1.0f, -2.0f}, {-1.0f, -2.0f}};
    list = s.paint();
    const auto shapes = shapes_in(list, Layer::Car, list.shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->outline.size(), 4u);
    EXPECT_EQ(shapes[0]->fill, ui::faded(ui::emphasis_colour(), 0.75f));
    EXPECT_EQ(shapes_in(list, Layer::Car, list.circles).size(), 3u);

    // The free camera facing away from the car: nothing of it.
    s.view.points = lifted_points(s.line);
    toggle_free_camera(s.view);
    s.view.free->yaw = 270.0f;
    s.project();
    list = s.paint();
    EXPECT_TRUE(shapes_in(list, Layer::Car, list.circles).empty());
    EXPECT_TRUE(shapes_in(list, Layer::Car, list.texts).empty());
}

TEST(CircuitOverlays, PointerReadoutWithin40Points) {
    Scene s;
    s.view.colour_by = ColourBy::Nothing;  // the read-out stays without the lap line
    s.drive(50);
    const Vec2 p = sample_position(s.projection, s.lap[20]).value();
    const Vec2 on_screen{p.x + k_middle.x, p.y + k_middle.y};
    struct Case {
        Vec2 pointer;
        bool card;
    };
    // Straight out from the line there, so this point stays the nearest.
    const Vec2 before = sample_position(s.projection, s.lap[19]).value();
    const Vec2 after = sample_position(s.projection, s.lap[21]).value();
    const float l = std::hypot(after.x - before.x, after.y - before.y);
    const Vec2 out{-(after.y - before.y) / l, (after.x - before.x) / l};
    auto away = [&](float d) { return Vec2{on_screen.x + out.x * d, on_screen.y + out.y * d}; };
    for (const Case c : {Case{on_screen, true}, Case{away(39.0f), true}, Case{away(41.0f), false}}) {
        s.pointer = c.pointer;
        const PaintList list = s.paint();
        const auto texts = shapes_in(list, Layer::Readout, list.texts);
        EXPECT_EQ(!texts.empty(), c.card);
        if (!c.card) continue;
        EXPECT_EQ(texts[0]->text, "120 km/h");
        EXPECT_EQ(texts[0]->colour, ui::look_colour(2));
        EXPECT_EQ(texts[1]->colour, ui::look_colour(1));
        const auto rings = shapes_in(list, Layer::Readout, list.circles);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_EQ(rings[0]->centre, on_screen);
        EXPECT_FLOAT_EQ(rings[0]->radius, 7.0f);
        EXPECT_FLOAT_EQ(rings[0]->width, 1.5f);
        EXPECT_FLOAT_EQ(rings[1]->radius, 2.5f);
        EXPECT_EQ(texts[0]->at, (Vec2{on_screen.x + 20.0f, on_screen.y - 8.0f}));
    }
}

TEST(CircuitOverlays, LapLineInThreePassesAndTheLegendAtTheBottomLeft) {
    Scene s;
    s.view.colour_by = ColourBy::Speed;
    s.view.how_much = HowMuch::Plain;
    s.drive(50);
    const PaintList list = s.paint();
    std::vector<const PaintSegments*> passes;
    for (const PaintList::Entry& e : list.order) {
        if (e.layer == Layer::LapLine) passes.push_back(&list.segments[e.index]);
    }
    ASSERT_EQ(passes.size(), 3u);
    const LapLinePoint a = *lap_line_point(s.projection, s.view, s.lap[0], 200.0f);
    const LapLinePoint b = *lap_line_point(s.projection, s.view, s.lap[1], 200.0f);
    const float w = (a.width + b.width) * 0.5f;
    const float widths[] = {std::max(0.8f, 0.34f * w), std::max(0.8f, 0.17f * w), std::max(0.8f, 0.07f * w)};
    const float opacities[] = {0.1f, 0.3f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(passes[i]->segments.size(), 49u);
        EXPECT_FLOAT_EQ(passes[i]->segments[0].width, widths[i]);
        EXPECT_EQ(passes[i]->segments[0].colour, ui::faded(mean_colour(a.colour, b.colour), opacities[i]));
    }
    const auto bar = shapes_in(list, Layer::Legend, list.meshes);
    ASSERT_EQ(bar.size(), 1u);
    ASSERT_EQ(bar[0]->vertices.size(), 50u);
    const float left = k_min.x + 10.0f + fake_width("slowest", 11.0f) + 6.0f;
    EXPECT_EQ(bar[0]->vertices[0], (Vec2{left, k_max.y - 18.0f}));
    EXPECT_EQ(bar[0]->vertices[49], (Vec2{left + 110.0f, k_max.y - 12.0f}));
    EXPECT_EQ(bar[0]->colours[0], channel_ramp(0.0f));
    EXPECT_EQ(bar[0]->colours[24], channel_ramp(0.5f));
    EXPECT_EQ(bar[0]->colours[49], channel_ramp(1.0f));
    const auto labels = shapes_in(list, Layer::Legend, list.texts);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "slowest");
    EXPECT_EQ(labels[0]->anchor, TextAnchor::RightMiddle);
    EXPECT_EQ(labels[0]->at, (Vec2{left - 6.0f, k_max.y - 15.0f}));
    EXPECT_EQ(labels[1]->text, "fastest");
    EXPECT_EQ(labels[1]->at, (Vec2{left + 116.0f, k_max.y - 15.0f}));
    for (const PaintText* t : labels) {
        EXPECT_EQ(t->colour, ui::current_theme().weak_text) << t->text << ": the legible caption colour, not the dim one";
    }
    // The plate under it, so the road behind it in free camera does not swallow it.
    const auto plate = shapes_in(list, Layer::Legend, list.cards);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_LE(plate[0]->min.x, labels[0]->at.x - fake_width("slowest", 11.0f));
    EXPECT_GE(plate[0]->max.x, labels[1]->at.x + fake_width("fastest", 11.0f));
    EXPECT_EQ(plate[0]->fill.a, 235);
    const auto& order = list.order;
    const auto first_legend = std::find_if(order.begin(), order.end(), [](const auto& e) { return e.layer == Layer::Legend; });
    ASSERT_NE(first_legend, order.end());
    EXPECT_EQ(first_legend->kind, ShapeKind::Card) << "the plate is drawn first";
}

TEST(HeightProfile, FadingAreaTheCarsPlaceAndTheClimb) {
    Scene s;
    Sample car;
    car.distance = 0.5f;
    const PaintList list = height_profile(s.projection, {0, 700}, {800, 760}, &car);
    ASSERT_EQ(list.meshes.size(), 1u);
    const PaintMesh& m = list.meshes[0];
    const std::size_t n = s.projection.road_sections.size();
    ASSERT_EQ(m.vertices.size(), 2 * n);
    EXPECT_EQ(m.triangles.size(), 6 * (n - 1));
    EXPECT_EQ(m.vertices[0], (Vec2{0, 752}));  // the lowest point sits on the base
    EXPECT_NEAR(m.vertices[128].y, 752.0f - 44.0f, 1e-3f);  // the highest at the top of the span
    EXPECT_FLOAT_EQ(m.vertices[2 * (n - 1)].x, 800.0f);
    EXPECT_EQ(m.colours[1], ui::faded(channel_ramp(0.0f), 0.12f));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].points, (std::vector<Vec2>{{400, 708}, {400, 752}}));
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "12 m of climb, over the lap");
    EXPECT_EQ(list.texts[0].at, (Vec2{4, 700}));
    EXPECT_TRUE(height_profile(s.projection, {0, 700}, {800, 760}, nullptr).lines.empty());
}

}  // namespace
}  // namespace korvane::circuit
