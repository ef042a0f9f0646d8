#include "circuit/circuit_colours.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/signed_text.h"
#include "kvl/eval.h"
#include "ui/look.h"
#include "widgets/button.h"

namespace korvane::circuit {
namespace {

std::uint8_t truncated_channel(std::uint8_t a, std::uint8_t b, float s) {
    const float v = static_cast<float>(a) * (1.0f - s) + static_cast<float>(b) * s;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

ui::Rgba8 truncated_mix(ui::Rgba8 a, ui::Rgba8 b, float s) {
    return {truncated_channel(a.r, b.r, s), truncated_channel(a.g, b.g, s), truncated_channel(a.b, b.b, s),
            truncated_channel(a.a, b.a, s)};
}

float at_least_zero(float v) { return v >= 0.0f ? v : 0.0f; }

std::uint8_t mean_channel(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) + b + 1) / 2);
}

}  // namespace

ui::Rgba8 channel_ramp(float t) {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const ui::Rgba8 accent = ui::look_colour(2);
    const ui::Rgba8 good = ui::look_colour(7);
    const ui::Rgba8 top = ui::active_look().one_colour ? accent : ui::look_colour(3);
    if (t < 0.5f) return truncated_mix(accent, good, 2.0f * t);
    return truncated_mix(good, top, 2.0f * (t - 0.5f));
}

namespace {

std::optional<Vec2> own_position_at(const CircuitProjection& projection, const Sample& sample, float road_height) {
    if (sample.x == 0.0f && sample.y == 0.0f) return std::nullopt;
    return project_point(projection, {sample.x, road_height * std::max(1.0f, projection.height_range), sample.y});
}

}  // namespace

std::optional<Vec2> own_position(const CircuitProjection& projection, const Sample& sample) {
    const auto road = circuit_point_at(projection, sample.distance);
    if (!road) return std::nullopt;
    return own_position_at(projection, sample, road->second);
}

std::optional<Vec2> sample_position(const CircuitProjection& projection, const Sample& sample) {
    const auto road = circuit_point_at(projection, sample.distance);
    if (!road) return std::nullopt;
    return own_position_at(projection, sample, road->second).value_or(road->first);
}

float against_best_value(const kvl::Formula* against_best, const Sample& sample) {
    if (against_best == nullptr) return NAN;
    return kvl::eval_formula(*against_best, sample, {}, nullptr);
}

float lap_line_value(ColourBy colour_by, const Sample& s, float top_speed, float road_height,
                     const kvl::Formula* against_best) {
    float v = 0.0f;
    switch (colour_by) {
        case ColourBy::Speed: v = s.speed / std::max(1.0f, top_speed); break;
        case ColourBy::Throttle: v = s.gas; break;
        case ColourBy::Brake: v = s.brake; break;
        case ColourBy::Gear: v = static_cast<float>(std::max(s.gear, 0)) * 0.125f; break;
        case ColourBy::Height: v = road_height; break;
        case ColourBy::AgainstBest: {
            const float g = against_best_value(against_best, s);
            v = std::isfinite(g) ? 0.5f + g / 20.0f : 0.5f;
            break;
        }
        case ColourBy::Nothing: break;
    }
    return std::min(at_least_zero(v), 1.0f);
}

std::optional<LapLinePoint> lap_line_point(const CircuitProjection& projection, const CircuitView& view,
                                           const Sample& sample, float top_speed) {
    const auto road = circuit_point_at(projection, sample.distance);
    if (!road) return std::nullopt;
    const Vec2 at = own_position_at(projection, sample, road->second).value_or(road->first);
    const float v = lap_line_value(view.colour_by, sample, top_speed, road->second,
                                   view.against_best ? &*view.against_best : nullptr);
    LapLinePoint p{at, channel_ramp(v), 3.0f};
    if (const std::optional<std::size_t> i = section_at(projection, sample.distance)) {
        const ProjectedSection& s = projection.road_sections[*i];
        if (s.visible) {
            const float dx = s.outer_left.x - s.outer_right.x, dy = s.outer_left.y - s.outer_right.y;
            p.width = std::clamp(std::sqrt(dx * dx + dy * dy), 1.5f, 260.0f);
        }
    }
    return p;
}

ui::Rgba8 mean_colour(ui::Rgba8 a, ui::Rgba8 b) {
    return {mean_channel(a.r, b.r), mean_channel(a.g, b.g), mean_channel(a.b, b.b), mean_channel(a.a, b.a)};
}

std::vector<std::string> readout_lines(const Sample& s, const kvl::Formula* against_best) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{:.0f} km/h", s.speed));
    lines.push_back(fmt::format("gear {}", std::max(s.gear, 0)));
    if (s.gas < s.brake) {
        lines.push_back(fmt::format("brake {:.0f} %", s.brake * 100.0f));
    } else {
        lines.push_back(fmt::format("throttle {:.0f} %", s.gas * 100.0f));
    }
    lines.push_back(fmt::format("{:.0f} % round the lap", s.distance * 100.0f));
    const float g = against_best_value(against_best, s);
    if (std::isfinite(g)) lines.push_back(signed_fixed(g, 1) + " km/h on your best here");
    return lines;
}

ReadoutCard readout_card(Vec2 marked, std::span<const std::string> lines, float text_scale) {
    const float s = 11.0f * (text_scale == 0.0f ? 1.0f : text_scale);
    std::size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, widgets::character_count(l));
    ReadoutCard card;
    card.text_size = s;
    card.line_height = s + 4.0f;
    card.min = {marked.x + 12.0f, marked.y - 12.0f};
    card.size = {static_cast<float>(longest) * s * 0.62f + 16.0f, static_cast<float>(lines.size()) * (s + 4.0f) + 8.0f};
    return card;
}

std::optional<std::pair<std::string_view, std::string_view>> legend_labels(ColourBy colour_by) {
    switch (colour_by) {
        case ColourBy::AgainstBest: return std::pair{"slower here", "quicker here"};
        case ColourBy::Speed: return std::pair{"slowest", "fastest"};
        case ColourBy::Throttle: return std::pair{"off it", "flat"};
        case ColourBy::Brake: return std::pair{"off them", "hard"};
        case ColourBy::Gear: return std::pair{"first", "top"};
        case ColourBy::Height: return std::pair{"lowest", "highest"};
        case ColourBy::Nothing: break;
    }
    return std::nullopt;
}

std::string height_profile_text(float height_range) { return fmt::format("{:.0f} m of climb, over the lap", height_range); }

}  // namespace korvane::circuit
