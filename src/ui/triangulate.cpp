#include "ui/triangulate.h"

#include <cstddef>

namespace korvane::ui {
namespace {

float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// Inside or on the edge of the triangle abc of winding `sign`.
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
    const auto side = [&](Vec2 u, Vec2 v) { return sign * ((v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x)); };
    return side(a, b) >= 0.0f && side(b, c) >= 0.0f && side(c, a) >= 0.0f;
}

}  // namespace

std::vector<std::uint32_t> triangulate(std::span<const Vec2> polygon) {
    std::vector<std::uint32_t> out;
    const std::size_t n = polygon.size();
    if (n < 3) return out;
    float area2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    const float sign = area2 < 0.0f ? -1.0f : 1.0f;

    std::vector<std::uint32_t> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = static_cast<std::uint32_t>(i);
    out.reserve((n - 2) * 3);

    std::size_t at = 0;
    std::size_t misses = 0;
    while (left.size() > 3) {
        const std::size_t m = left.size();
        const std::size_t ip = (at + m - 1) % m;
        const std::size_t in = (at + 1) % m;
        const Vec2 a = polygon[left[ip]];
        const Vec2 b = polygon[left[at]];
        const Vec2 c = polygon[left[in]];
        const float turn = sign * cross(a, b, c);
        bool ear = turn > 0.0f;
        for (std::size_t j = 0; ear && j < m; ++j) {
            if (j == ip || j == at || j == in) continue;
            const Vec2 p = polygon[left[j]];
            if (p == a || p == b || p == c) continue;
            if (in_triangle(p, a, b, c, sign)) ear = false;
        }
        // A point on a straight run adds nothing; after a whole round without an ear the
        // outline crosses itself and the next corner is taken as it is.
        const bool straight = turn == 0.0f;
        if (ear || straight || misses >= m) {
            if (!straight) out.insert(out.end(), {left[ip], left[at], left[in]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            if (at >= left.size()) at = 0;
            misses = 0;
        } else {
            at = (at + 1) % m;
            ++misses;
        }
    }
    out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace korvane::ui
