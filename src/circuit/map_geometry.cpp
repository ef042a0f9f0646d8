#include "circuit/map_geometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "telemetry/lap_math.h"

namespace korvane::circuit {

namespace {

constexpr float k_thin_step = 1.5f;
constexpr float k_delta_window = 0.02f;

std::uint8_t channel(float v) { return saturate_cast<std::uint8_t>(std::round(std::clamp(v, 0.0f, 255.0f))); }

ui::Rgba8 rgb_of(float r, float g, float b) { return {channel(r), channel(g), channel(b), 255}; }

ui::Rgba8 quantised(ui::Rgba8 c) {
    return {static_cast<std::uint8_t>(c.r & 0xF8), static_cast<std::uint8_t>(c.g & 0xF8),
            static_cast<std::uint8_t>(c.b & 0xF8), 255};
}

// Blue to amber to red over 0..1.
ui::Rgba8 ramp(float v) {
    v = std::min(v, 1.0f);
    if (v < 0.5f) {
        const float u = 2.0f * v;
        return rgb_of(40.0f + 215.0f * u, 90.0f + 100.0f * u, 200.0f - 160.0f * u);
    }
    const float u = 2.0f * (v - 0.5f);
    return rgb_of(255.0f, 190.0f - 120.0f * u, 40.0f + 10.0f * u);
}

// The colour at u, dark grey at 0.
ui::Rgba8 toward(ui::Rgba8 c, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float grey = 48.0f * (1.0f - u);
    return rgb_of(c.r * u + grey, c.g * u + grey, c.b * u + grey);
}

ui::Rgba8 plain(const MapPalette& p) { return rgb_of(p.accent.r * 0.85f, p.accent.g * 0.85f, p.accent.b * 0.85f); }

std::vector<float> delta_steps(std::span<const Sample* const> kept, std::span<const Sample> lap,
                               std::span<const Sample> reference) {
    std::vector<float> steps(kept.size(), 0.0f);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const float p = kept[i]->distance;
        if (!(p - k_delta_window >= 0.0f)) continue;
        const std::optional<std::int32_t> now = lap_delta_at(lap, reference, p);
        const std::optional<std::int32_t> before = lap_delta_at(lap, reference, p - k_delta_window);
        if (now && before) steps[i] = static_cast<float>(*now) - static_cast<float>(*before);
    }
    return steps;
}

ui::Rgba8 delta_colour(float delta, float spread, const MapPalette& p) {
    const float t = std::clamp(delta / spread * 0.5f + 0.5f, 0.0f, 1.0f);
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return rgb_of(90.0f * u + p.good.r * (1.0f - u), 90.0f * u + p.good.g * (1.0f - u),
                      90.0f * u + p.good.b * (1.0f - u));
    }
    const float u = 2.0f * (t - 0.5f);
    return rgb_of(p.alarm.r * u + 90.0f * (1.0f - u), p.alarm.g * u + 90.0f * (1.0f - u),
                  p.alarm.b * u + 90.0f * (1.0f - u));
}

}  // namespace

bool MapView::moved() const { return std::fabs(zoom - 1.0f) > 0.001f || pan_x != 0.0f || pan_y != 0.0f; }

void drag_map(MapView& view, Vec2 movement) {
    view.pan_x += movement.x;
    view.pan_y += movement.y;
}

void zoom_map(MapView& view, float scroll, std::optional<Vec2> pointer) {
    if (!(std::fabs(scroll) > 0.1f)) return;
    const float z = std::clamp(view.zoom * (1.0f + 0.0025f * scroll), k_min_zoom, k_max_zoom);
    if (pointer) {
        const float k = z / view.zoom - 1.0f;
        view.pan_x -= k * (pointer->x - view.pan_x);
        view.pan_y -= k * (pointer->y - view.pan_y);
    }
    view.zoom = z;
}

void fit_map(MapView& view) { view = MapView{}; }

MapBounds map_bounds(std::span<const MapXY> circuit, std::span<const Sample> lap) {
    constexpr float big = std::numeric_limits<float>::max();
    MapBounds b{big, -big, big, -big};
    auto take = [&b](float x, float y) {
        b.xmin = std::min(b.xmin, x);
        b.xmax = std::max(b.xmax, x);
        b.ymin = std::min(b.ymin, y);
        b.ymax = std::max(b.ymax, y);
    };
    if (circuit.size() >= 9) {
        for (const MapXY& p : circuit) take(p[0], p[1]);
    } else {
        for (const Sample& s : lap) take(s.x, s.y);
    }
    if (b.xmin > b.xmax) return {};
    return b;
}

MapProjection map_projection(const MapBounds& b, Vec2 region_min, float width, float height, const MapView& view) {
    MapProjection p;
    p.scale = std::min(0.92f * width / std::max(b.xmax - b.xmin, 1.0f),
                       0.9f * height / std::max(b.ymax - b.ymin, 1.0f)) *
              view.zoom;
    p.centre = {region_min.x + width * 0.5f + view.pan_x, region_min.y + height * 0.5f + view.pan_y};
    p.middle = {(b.xmin + b.xmax) * 0.5f, (b.ymin + b.ymax) * 0.5f};
    return p;
}

std::vector<const Sample*> thin_map_points(std::span<const Sample> samples, const MapProjection& projection) {
    std::vector<const Sample*> kept;
    if (samples.size() <= 2) {
        for (const Sample& s : samples) kept.push_back(&s);
        return kept;
    }
    kept.push_back(&samples[0]);
    Vec2 last = projection(samples[0].x, samples[0].y);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Vec2 at = projection(samples[i].x, samples[i].y);
        if (std::hypot(at.x - last.x, at.y - last.y) >= k_thin_step) {
            kept.push_back(&samples[i]);
            last = at;
        }
    }
    const Sample& end = samples.back();
    if (kept.back() != &end && !(kept.back()->distance == end.distance)) kept.push_back(&end);
    return kept;
}

std::optional<std::size_t> nearest_by_position(std::span<const Sample* const> kept, float position) {
    std::optional<std::size_t> best;
    float best_gap = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const float gap = std::fabs(kept[i]->distance - position);
        if (!best || gap < best_gap) best = i, best_gap = gap;
    }
    return best;
}

std::optional<std::size_t> nearest_within_reach(std::span<const Vec2> points, Vec2 pointer) {
    std::optional<std::size_t> best;
    float best_d = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = std::hypot(points[i].x - pointer.x, points[i].y - pointer.y);
        if (d < best_d) best = i, best_d = d;
    }
    if (best && best_d < k_hover_reach) return best;
    return std::nullopt;
}

namespace {

// The top of the speed scale: the lap's fastest kept point, 1 km/h at least.
float speed_top(std::span<const Sample* const> kept) {
    float top = 0.0f;
    for (const Sample* s : kept) top = std::max(top, s->speed);
    return std::max(top, 1.0f);
}

// The largest gain or loss over one window, in ms, 10 at least: the ends of the delta scale.
float delta_spread(std::span<const float> steps) {
    float spread = 10.0f;
    for (float d : steps) spread = std::max(spread, std::fabs(d));
    return spread;
}

}  // namespace

std::optional<MapKey> map_key(std::span<const Sample* const> kept, MapColour colour_by, std::span<const Sample> lap,
                              std::span<const Sample> reference, const MapPalette& palette) {
    constexpr int stops = 9;
    MapKey key;
    if (colour_by == MapColour::Speed && !kept.empty()) {
        const float top = speed_top(kept);
        key.low = "0";
        key.high = fmt::format("{:.0f} km/h", top);
        for (int i = 0; i < stops; ++i) key.stops.push_back(quantised(ramp(static_cast<float>(i) / (stops - 1))));
        return key;
    }
    if (colour_by == MapColour::Delta && !reference.empty() && !kept.empty()) {
        const float spread = delta_spread(delta_steps(kept, lap, reference));
        key.low = fmt::format("−{:.0f} ms", spread);
        key.high = fmt::format("+{:.0f} ms", spread);
        key.caption = fmt::format("to the reference over each {:.0f} % of the lap", k_delta_window * 100.0f);
        for (int i = 0; i < stops; ++i) {
            const float d = spread * (2.0f * static_cast<float>(i) / (stops - 1) - 1.0f);
            key.stops.push_back(quantised(delta_colour(d, spread, palette)));
        }
        return key;
    }
    return std::nullopt;
}

std::vector<ui::Rgba8> lap_line_colours(std::span<const Sample* const> kept, MapColour colour_by,
                                        std::span<const Sample> lap, std::span<const Sample> reference,
                                        const MapPalette& palette) {
    std::vector<ui::Rgba8> out;
    out.reserve(kept.size());
    switch (colour_by) {
        case MapColour::Speed: {
            const float top = speed_top(kept);
            for (const Sample* s : kept) out.push_back(ramp(std::max(s->speed / top, 0.0f)));
            break;
        }
        case MapColour::Grip:
            for (const Sample* s : kept) out.push_back(ramp(std::fabs(s->lat_g) / 3.0f));
            break;
        case MapColour::Throttle:
            for (const Sample* s : kept) out.push_back(toward(palette.good, s->gas));
            break;
        case MapColour::Brake:
            for (const Sample* s : kept) out.push_back(toward(palette.alarm, s->brake));
            break;
        case MapColour::Delta:
            if (!reference.empty()) {
                const std::vector<float> steps = delta_steps(kept, lap, reference);
                const float spread = delta_spread(steps);
                for (float d : steps) out.push_back(delta_colour(d, spread, palette));
                break;
            }
            [[fallthrough]];
        case MapColour::Plain: out.assign(kept.size(), plain(palette)); break;
    }
    for (ui::Rgba8& c : out) c = quantised(c);
    return out;
}

std::vector<ColourRun> colour_runs(std::span<const ui::Rgba8> colours) {
    std::vector<ColourRun> runs;
    if (colours.empty()) return runs;
    ColourRun run{0, 0, colours[0]};
    for (std::size_t i = 1; i < colours.size(); ++i) {
        if (colours[i] != run.colour) {
            if (run.last > run.first) runs.push_back(run);
            run = {i - 1, i, colours[i]};
        } else {
            run.last = i;
        }
    }
    if (run.last > run.first) runs.push_back(run);
    return runs;
}


std::vector<CornerLabel> corner_labels(std::span<const CornerFigures> corners,
                                       std::span<const TrackSection> /*sections*/) {
    // A corner carries its one name: the track's turn where it names one, else its number.
    std::vector<CornerLabel> labels;
    labels.reserve(corners.size());
    for (const CornerFigures& c : corners) {
        labels.push_back({c.name.empty() ? fmt::format("T{}", c.number) : c.name, c.track_turn});
    }
    return labels;
}

std::vector<std::size_t> braking_onsets(std::span<const Sample* const> kept) {
    std::vector<std::size_t> onsets;
    bool braking = false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool now = kept[i]->brake > 0.08f;
        if (now && !braking) onsets.push_back(i);
        braking = now;
    }
    return onsets;
}

bool car_outline_fits(float length_m, float scale, std::size_t outline_points) {
    return length_m * scale > 14.0f && outline_points > 8;
}

Vec2 place_outline_point(MapXY point, Vec2 at, float scale, float heading) {
    const float s = std::sin(heading), k = std::cos(heading);
    return {at.x + scale * (point[0] * k + point[1] * s), at.y + scale * (point[1] * k - point[0] * s)};
}

std::array<Vec2, 4> arrow_polygon(Vec2 at, float heading) {
    const float s = std::sin(heading), k = std::cos(heading);
    const Vec2 d{s, k}, n{k, -s};
    auto plus = [&at](float a, float b) { return Vec2{at.x + a, at.y + b}; };
    return {plus(7.0f * d.x, 7.0f * d.y), plus(7.0f * (0.72f * n.x - 0.85f * d.x), 7.0f * (0.72f * n.y - 0.85f * d.y)),
            plus(-3.15f * d.x, -3.15f * d.y),
            plus(7.0f * (-0.72f * n.x - 0.85f * d.x), 7.0f * (-0.72f * n.y - 0.85f * d.y))};
}

std::optional<float> map_heading(std::span<const Sample> samples) {
    if (samples.empty()) return std::nullopt;
    const Sample& last = samples.back();
    const Sample& from = samples.size() < 5 ? samples.front() : samples[samples.size() - 5];
    const float dx = last.x - from.x, dy = last.y - from.y;
    if (!(std::hypot(dx, dy) > 0.1f)) return std::nullopt;
    return std::atan2(dx, dy);
}

std::optional<ScaleBar> scale_bar(float width, float scale) {
    if (!(scale > 0.0f)) return std::nullopt;
    const float fit = width * 0.22f / scale;
    float metres = 1.0f;
    for (float step : {2000.0f, 1000.0f, 500.0f, 200.0f, 100.0f, 50.0f, 20.0f, 10.0f, 5.0f, 2.0f}) {
        if (step <= fit) {
            metres = step;
            break;
        }
    }
    ScaleBar bar{metres, metres * scale, ""};
    bar.text = metres >= 1000.0f ? fmt::format("{:.0f} km", metres / 1000.0f) : fmt::format("{:.0f} m", metres);
    return bar;
}

}  // namespace korvane::circuit
