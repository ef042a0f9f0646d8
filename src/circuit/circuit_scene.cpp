#include "circuit/circuit_scene.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "circuit/circuit_colours.h"
#include "circuit/map_geometry.h"
#include "ui/look.h"

namespace korvane::circuit {
namespace {

constexpr float k_tiny = 1.19e-7f;
constexpr float k_fog_mix = 0.82f;
constexpr float k_kerb_stripe_m = 8.0f;
constexpr float k_reach_sq = 1600.0f;  // the read-out's 40 points

Vec2 add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 mul(Vec2 a, float k) { return {a.x * k, a.y * k}; }
// Points on a screen never come near the float range, so the plain root does (hypot is slower).
float len(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float dist_sq(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

struct Colours {
    ui::Rgba8 background = ui::look_colour(0);
    ui::Rgba8 text = ui::look_colour(1);
    ui::Rgba8 accent = ui::look_colour(2);
    ui::Rgba8 dim = ui::look_colour(4);
    ui::Rgba8 caption = ui::current_theme().weak_text;  // legible on the background
    ui::Rgba8 alarm = ui::look_colour(6);
    ui::Rgba8 good = ui::look_colour(7);
    ui::Rgba8 marker = ui::emphasis_colour();
};

class Builder {
public:
    explicit Builder(const CircuitScene& s)
        : s_(s), p_(*s.projection), v_(*s.view), origin_{(s.view_min.x + s.view_max.x) * 0.5f,
                                                            (s.view_min.y + s.view_max.y) * 0.5f} {}

    PaintList build() {
        const bool full = v_.how_much != HowMuch::Plain;
        const bool everything = v_.how_much == HowMuch::Everything;
        if (p_.road_sections.size() >= 2) {
            if (full && v_.camera == CameraMode::Orbit) shadow();
            if (full) pit_lane();
            if (full) road_base();
            road_surface();
            if (full) kerbs();
            if (everything) drs_zones();
            if (full) start_line();
            if (everything) sector_lines();
            if (full) best_lap();
            if (v_.colour_by != ColourBy::Nothing) lap_line();
            readout();
            if (everything) corner_names();
            car();
            if (v_.colour_by != ColourBy::Nothing) legend();
        }
        return std::move(items_);
    }

private:
    Vec2 at(Vec2 offset) const { return add(origin_, offset); }
    float text_size() const { return ui::scaled(11.0f); }
    std::size_t count() const { return p_.road_sections.size(); }
    const ProjectedSection& section(std::size_t i) const { return p_.road_sections[i]; }
    ui::Rgba8 fogged(ui::Rgba8 c, float fog) const { return ui::mix_colour(c, c_.background, k_fog_mix * fog); }
    void push(Layer layer, auto shape) { items_.add(layer, std::move(shape)); }

    // One road mesh: two vertices per section, in section order.
    template <class Pick>
    void road_mesh(Layer layer, Pick pick) {
        PaintMesh mesh;
        mesh.vertices.reserve(2 * count());
        mesh.colours.reserve(2 * count());
        for (std::size_t i = 0; i < count(); ++i) {
            const auto [a, b, colour] = pick(i);
            mesh.vertices.push_back(at(a));
            mesh.vertices.push_back(at(b));
            mesh.colours.insert(mesh.colours.end(), {colour, colour});
        }
        circuit_triangles(mesh.triangles, p_, count());
        push(layer, std::move(mesh));
    }

    void shadow() {
        const ui::Rgba8 colour = ui::faded(c_.text, 15.0f / 255.0f);
        road_mesh(Layer::Shadow, [&](std::size_t i) {
            const ProjectedSection& s = section(i);
            // The last section of an open line has no next one: it carries on its way in.
            const bool open_end = !p_.closed && i + 1 == count() && i > 0;
            const Vec2 step = open_end ? sub(s.ground, section(i - 1).ground)
                                       : sub(section((i + 1) % count()).ground, s.ground);
            const float l = len(step);
            const Vec2 across = l > 0.0f ? Vec2{-step.y / l, step.x / l} : Vec2{};
            const Vec2 out = mul(across, std::max(1.0f, len(sub(s.outer_left, s.outer_right))) * 0.5f);
            return std::tuple{add(s.ground, out), sub(s.ground, out), colour};
        });
    }

    void pit_lane() {
        if (p_.pit_lane.size() < 9) return;
        PaintLine line{{}, c_.dim, 3.0f};
        for (Vec2 v : p_.pit_lane) line.points.push_back(at(v));
        push(Layer::PitLane, std::move(line));
    }

    void road_base() {
        road_mesh(Layer::RoadBase, [&](std::size_t i) {
            const ProjectedSection& s = section(i);
            const ui::Rgba8 c = fogged(ui::mix_colour(c_.background, c_.good, 0.07f + 0.07f * s.shade), s.fog);
            return std::tuple{s.left_edge, s.right_edge, c};
        });
    }

    void road_surface() {
        const bool by_height = v_.colour_by == ColourBy::Height;
        road_mesh(Layer::RoadSurface, [&](std::size_t i) {
            const ProjectedSection& s = section(i);
            const ui::Rgba8 c = by_height ? ui::faded(channel_ramp(s.height), 0.55f + 0.45f * s.shade)
                                          : ui::mix_colour(c_.background, c_.text, 0.16f + 0.26f * s.shade);
            return std::tuple{s.outer_left, s.outer_right, fogged(c, s.fog)};
        });
    }

    void kerbs() {
        PaintMesh mesh;
        mesh.vertices.reserve(8 * count());
        mesh.colours.reserve(8 * count());
        mesh.triangles.reserve(12 * count());
        for (std::uint32_t b : p_.draw_order) {
            const std::size_t c = (b + 1) % count();
            const ProjectedSection& sb = section(b);
            const ProjectedSection& sc = section(c);
            if (!sb.visible || !sc.visible) continue;
            const float thickness = std::clamp(0.16f * len(sub(sb.outer_left, sb.outer_right)), 0.6f, 4.0f);
            const bool odd = saturate_cast<std::int64_t>(std::floor(p_.distances[b] / k_kerb_stripe_m)) % 2 != 0;
            const ui::Rgba8 colour = fogged(ui::faded(odd ? c_.text : c_.alarm, 0.9f * sb.shade), sb.fog);
            auto strip = [&](Vec2 outer_b, Vec2 inner_b, Vec2 outer_c) {
                Vec2 u = sub(inner_b, outer_b);
                if (const float l = len(u); l > 0.0f) u = mul(u, 1.0f / l);
                const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
                for (Vec2 v : {outer_b, add(outer_b, mul(u, thickness)), outer_c, add(outer_c, mul(u, thickness))}) {
                    mesh.vertices.push_back(at(v));
                    mesh.colours.push_back(colour);
                }
                mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base + 1, base + 2, base + 3});
            };
            strip(sb.outer_left, sb.left_edge, sc.outer_left);
            strip(sb.outer_right, sb.right_edge, sc.outer_right);
        }
        push(Layer::Kerbs, std::move(mesh));
    }

    void drs_zones() {
        for (const DrsZone& zone : s_.drs_zones) {
            PaintLine line{{}, c_.accent, 2.0f};
            auto take = [&](auto holds) {
                for (std::size_t i = 0; i < count(); ++i) {
                    const float f = p_.distances[i] / p_.lap_length;
                    if (section(i).visible && holds(f)) line.points.push_back(at(section(i).left_edge));
                }
            };
            if (zone.start <= zone.end) {
                take([&](float f) { return zone.start <= f && f <= zone.end; });
            } else {
                // Over the start line: from the zone's start round to its end.
                take([&](float f) { return f >= zone.start; });
                take([&](float f) { return f <= zone.end; });
            }
            if (line.points.size() >= 3) push(Layer::DrsZones, std::move(line));
        }
    }

    void across_line(Layer layer, float fraction, ui::Rgba8 colour, float width) {
        const std::optional<std::size_t> i = section_at(p_, fraction);
        if (!i || !section(*i).visible) return;
        push(layer, PaintLine{{at(section(*i).outer_left), at(section(*i).outer_right)}, colour, width});
    }

    void start_line() { across_line(Layer::StartLine, 0.0f, c_.text, 2.5f); }

    void sector_lines() {
        const ui::Rgba8 bright = ui::scaled_with_alpha(c_.dim, 2.0f, 255);
        across_line(Layer::SectorLines, 1.0f / 3.0f, bright, 1.2f);
        across_line(Layer::SectorLines, 2.0f / 3.0f, bright, 1.2f);
    }

    void best_lap() {
        if (v_.best_lap.size() < 9) return;
        PaintLine line{{}, ui::faded(c_.text, 0.45f), 1.4f};
        for (const Sample& s : v_.best_lap) {
            if (const std::optional<Vec2> p = own_position(p_, s)) line.points.push_back(at(*p));
        }
        if (line.points.size() >= 9) push(Layer::BestLap, std::move(line));
    }

    void lap_line() {
        std::vector<LapLinePoint> points;
        points.reserve(s_.lap.size());
        for (const Sample& s : s_.lap) {
            if (auto p = lap_line_point(p_, v_, s, s_.top_speed)) points.push_back(*p);
        }
        if (points.size() < 2) return;
        struct Pass {
            float width;
            float opacity;
        };
        for (const Pass pass : {Pass{0.34f, 0.1f}, Pass{0.17f, 0.3f}, Pass{0.07f, 1.0f}}) {
            PaintSegments segments;
            segments.segments.reserve(points.size() - 1);
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const float w = (points[i].width + points[i + 1].width) * 0.5f;
                const ui::Rgba8 colour = ui::faded(mean_colour(points[i].colour, points[i + 1].colour), pass.opacity);
                segments.segments.push_back({at(points[i].at), at(points[i + 1].at), colour, std::max(0.8f, pass.width * w)});
            }
            push(Layer::LapLine, std::move(segments));
        }
    }

    void readout() {
        if (!s_.pointer || s_.lap.empty()) return;
        const Vec2 pointer = sub(*s_.pointer, origin_);
        const Sample* nearest = nullptr;
        Vec2 marked;
        float best = INFINITY;
        for (const Sample& s : s_.lap) {
            const std::optional<Vec2> p = sample_position(p_, s);
            if (!p) continue;
            if (const float d = dist_sq(*p, pointer); d < best) best = d, nearest = &s, marked = *p;
        }
        if (nearest == nullptr || !(best < k_reach_sq)) return;
        const Vec2 mark = at(marked);
        push(Layer::Readout, PaintCircle{mark, 7.0f, c_.accent, 1.5f});
        push(Layer::Readout, PaintCircle{mark, 2.5f, c_.accent, 0.0f});
        const std::vector<std::string> lines =
            readout_lines(*nearest, v_.against_best ? &*v_.against_best : nullptr);
        const ReadoutCard card = readout_card(mark, lines, ui::active_look().text_scale);
        push(Layer::Readout, PaintCard{card.min, add(card.min, card.size), ui::faded(c_.background, 235.0f / 255.0f),
                                       c_.dim, ui::active_look().corner_radius});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Vec2 pos{card.min.x + 8.0f, card.min.y + 4.0f + static_cast<float>(i) * card.line_height};
            push(Layer::Readout, PaintText{pos, TextAnchor::TopLeft, lines[i], i == 0 ? c_.accent : c_.text,
                                           card.text_size});
        }
    }

    void corner_names() {
        const ui::Rgba8 colour = ui::faded(c_.text, 0.75f);
        for (const TrackSection& section : s_.sections) {
            if (const auto p = circuit_point_at(p_, stretch_middle(section))) {
                push(Layer::CornerNames, PaintText{at(p->first), TextAnchor::Centre, section.name, colour, text_size()});
            }
        }
    }

    void car() {
        if (s_.newest == nullptr) return;
        const Sample& s = *s_.newest;
        const std::optional<Vec2> on_road = sample_position(p_, s);
        if (!on_road) return;
        const Vec2 pos = at(*on_road);
        if (const std::optional<std::size_t> i = section_at(p_, s.distance); i && section(*i).visible) {
            const Vec2 ground = at(section(*i).ground);
            push(Layer::Car, PaintLine{{pos, ground}, ui::faded(c_.marker, 0.45f), 1.0f});
            push(Layer::Car, PaintCircle{ground, 2.0f, ui::faded(c_.marker, 0.35f), 0.0f});
        }
        push(Layer::Car, PaintCircle{pos, 9.0f, ui::faded(c_.marker, 0.16f), 0.0f});
        push(Layer::Car, PaintCircle{pos, 5.5f, ui::faded(c_.marker, 0.32f), 0.0f});
        if (std::optional<std::vector<Vec2>> outline = car_outline(s)) {
            push(Layer::Car, PaintShape{std::move(*outline), ui::faded(c_.marker, 0.75f), c_.marker, 1.0f});
        } else {
            push(Layer::Car, PaintCircle{pos, 3.0f, c_.marker, 0.0f});
        }
        for (const TrackSection& section : s_.sections) {
            if (section_holds(section, s.distance)) {
                push(Layer::Car, PaintText{{pos.x, pos.y - 14.0f}, TextAnchor::BottomCentre, section.name, c_.marker,
                                           text_size()});
                break;
            }
        }
    }

    // The car's own outline laid along the line at its lap fraction, when all of it projects.
    std::optional<std::vector<Vec2>> car_outline(const Sample& s) const {
        const std::vector<Vec3>& points = v_.points;
        if (s_.car_outline.size() < 3 || points.size() < 16) return std::nullopt;
        const std::size_t m = points.size();
        const float f = std::isnan(s.distance) ? 0.0f : std::clamp(s.distance, 0.0f, 1.0f);
        const std::size_t k = std::min(saturate_cast<std::size_t>(std::floor(f * static_cast<float>(m))), m - 1);
        const Vec3 here = points[k];
        const Vec3 ahead = points[(k + 4) % m];
        float dx = ahead.x - here.x, dz = ahead.z - here.z;
        const float l = std::hypot(dx, dz);
        if (!(l > k_tiny)) return std::nullopt;
        dx /= l, dz /= l;
        const bool own = s.x != 0.0f || s.y != 0.0f;
        const float cx = own ? s.x : here.x, cz = own ? s.y : here.z;
        std::vector<Vec2> out;
        out.reserve(s_.car_outline.size());
        for (const auto& [a, b] : s_.car_outline) {
            const std::optional<Vec2> p = project_point(p_, {cx + dz * a + dx * b, here.y + 0.1f, cz - dx * a + dz * b});
            if (!p) return std::nullopt;
            out.push_back(at(*p));
        }
        return out;
    }

    void legend() {
        const auto labels = legend_labels(v_.colour_by);
        if (!labels) return;
        const float size = text_size();
        const float left_width = s_.text_width ? s_.text_width(labels->first, size) : 0.0f;
        const float bar_left = s_.view_min.x + 10.0f + left_width + 6.0f;
        const float top = s_.view_max.y - 18.0f, bottom = s_.view_max.y - 12.0f;
        const float middle = (top + bottom) * 0.5f;
        PaintMesh bar;
        for (std::uint32_t i = 0; i <= 24; ++i) {
            const float x = bar_left + 110.0f * static_cast<float>(i) / 24.0f;
            const ui::Rgba8 colour = channel_ramp(static_cast<float>(i) / 24.0f);
            bar.vertices.insert(bar.vertices.end(), {Vec2{x, top}, Vec2{x, bottom}});
            bar.colours.insert(bar.colours.end(), {colour, colour});
            if (i < 24) bar.triangles.insert(bar.triangles.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 3});
        }
        // A plate of the background under it: in free camera the road can run behind the legend.
        const float right_width = s_.text_width ? s_.text_width(labels->second, size) : 0.0f;
        const float half_line = std::max(size * 0.7f, 8.0f);
        push(Layer::Legend, PaintCard{{s_.view_min.x + 4.0f, middle - half_line},
                                      {bar_left + 116.0f + right_width + 6.0f, middle + half_line},
                                      ui::faded(c_.background, 235.0f / 255.0f), c_.dim,
                                      ui::active_look().corner_radius});
        push(Layer::Legend, std::move(bar));
        push(Layer::Legend, PaintText{{bar_left - 6.0f, middle}, TextAnchor::RightMiddle, std::string(labels->first),
                                      c_.caption, size});
        push(Layer::Legend, PaintText{{bar_left + 116.0f, middle}, TextAnchor::LeftMiddle, std::string(labels->second),
                                      c_.caption, size});
    }

    const CircuitScene& s_;
    const CircuitProjection& p_;
    const CircuitView& v_;
    Vec2 origin_;
    Colours c_;
    PaintList items_;
};

}  // namespace

float stretch_middle(const TrackSection& section) {
    if (section.start <= section.end) return (section.start + section.end) * 0.5f;
    const float f = std::fmod((1.0f + section.start + section.end) * 0.5f, 1.0f);
    return f < 0.0f ? f + 1.0f : f;
}

PaintList circuit_scene(const CircuitScene& scene) {
    if (scene.projection == nullptr || scene.view == nullptr) return {};
    return Builder(scene).build();
}

PaintList height_profile(const CircuitProjection& p, Vec2 min, Vec2 max, const Sample* newest) {
    PaintList items;
    const std::size_t n = p.road_sections.size();
    const float base = max.y - 8.0f;
    const float span = base - (min.y + 8.0f);
    PaintMesh mesh;
    const float divisor = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    for (std::uint32_t i = 0; i < n; ++i) {
        const float x = min.x + (max.x - min.x) * static_cast<float>(i) / divisor;
        const float h = p.road_sections[i].height;
        const ui::Rgba8 colour = channel_ramp(h);
        mesh.vertices.insert(mesh.vertices.end(), {Vec2{x, base - h * span}, Vec2{x, base}});
        mesh.colours.insert(mesh.colours.end(), {ui::faded(colour, 0.5f), ui::faded(colour, 0.12f)});
        if (i + 1 < n) mesh.triangles.insert(mesh.triangles.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 3});
    }
    items.add(Layer::HeightProfile, std::move(mesh));
    if (newest != nullptr) {
        const float f = std::isnan(newest->distance) ? 0.0f : std::clamp(newest->distance, 0.0f, 1.0f);
        const float x = min.x + f * (max.x - min.x);
        items.add(Layer::HeightProfile, PaintLine{{{x, min.y + 8.0f}, {x, base}}, ui::emphasis_colour(), 1.0f});
    }
    items.add(Layer::HeightProfile, PaintText{{min.x + 4.0f, min.y}, TextAnchor::TopLeft,
                                              height_profile_text(p.height_range), ui::look_colour(4), ui::scaled(11.0f)});
    return items;
}

}  // namespace korvane::circuit
