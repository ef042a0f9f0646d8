#include "app/app_icon.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korvane {

namespace {

struct Point {
    float x;
    float y;
};

struct Segment {
    Point a;
    Point b;
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float distance_to_segment(Point p, const Segment& s) {
    const float dx = s.b.x - s.a.x;
    const float dy = s.b.y - s.a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = p.x - (s.a.x + t * dx);
    const float ey = p.y - (s.a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

float nearest(Point p, std::initializer_list<Segment> segments) {
    float best = 1e9f;
    for (const auto& s : segments) {
        best = std::min(best, distance_to_segment(p, s));
    }
    return best;
}

float rounded_square_distance(Point p) {
    constexpr float half = 17.92f;
    const float qx = std::abs(p.x - 32.0f) - half;
    const float qy = std::abs(p.y - 32.0f) - half;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

struct Colour {
    float r;
    float g;
    float b;
};

Colour mix(Colour from, Colour to, float k) {
    return {from.r * (1 - k) + to.r * k, from.g * (1 - k) + to.g * k, from.b * (1 - k) + to.b * k};
}

std::uint8_t cut(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

constexpr Colour k_background{10, 10, 15};
constexpr Colour k_primary{0, 180, 255};
constexpr Colour k_secondary{255, 165, 0};

}  // namespace

IconPixels draw_app_icon() {
    IconPixels px{};
    const Segment chevron_top{{12.8f, 24.32f}, {32.0f, 40.32f}};
    const Segment chevron_bottom{{32.0f, 40.32f}, {12.8f, 56.32f}};
    // K: a stem and two arms meeting at its middle; V: two strokes to a point.
    const Segment k_stem{{14.08f, 6.4f}, {14.08f, 19.2f}};
    const Segment k_upper{{26.88f, 6.4f}, {16.0f, 12.8f}};
    const Segment k_lower{{17.6f, 11.9f}, {26.88f, 19.2f}};
    const Segment v_left{{37.12f, 6.4f}, {43.52f, 19.2f}};
    const Segment v_right{{43.52f, 19.2f}, {49.92f, 6.4f}};

    for (int y = 0; y < k_icon_size; ++y) {
        for (int x = 0; x < k_icon_size; ++x) {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float g = clamp01(14.08f + 0.5f - rounded_square_distance(p));
            if (g <= 0.0f) {
                continue;
            }
            Colour c = k_background;
            const float chevron = clamp01(3.04f + 0.5f - nearest(p, {chevron_top, chevron_bottom}));
            c = mix(c, k_primary, chevron);
            const bool in_bar = p.x >= 38.4f && p.x <= 56.32f && std::abs(p.y - 47.36f) <= 3.344f;
            c = mix(c, k_secondary, in_bar ? 1.0f : 0.0f);
            const float letters =
                clamp01(2.432f + 0.5f - nearest(p, {k_stem, k_upper, k_lower, v_left, v_right}));
            c = mix(c, k_secondary, letters);
            auto* out = &px[static_cast<std::size_t>((y * k_icon_size + x) * 4)];
            out[0] = cut(c.r);
            out[1] = cut(c.g);
            out[2] = cut(c.b);
            out[3] = cut(255.0f * g);
        }
    }
    return px;
}

}  // namespace korvane
