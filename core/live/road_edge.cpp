#include "live/road_edge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvane {

std::optional<std::pair<MapPoints, MapPoints>> collect_roadside_points(const CircuitLine& line) {
    if (line.side == 0) return std::nullopt;
    const auto with_widths = std::count_if(line.points.begin(), line.points.end(),
                                           [](const CircuitPoint& p) { return p.has_widths == 1; });
    if (with_widths <= 8) return std::nullopt;
    std::pair<MapPoints, MapPoints> edges;
    edges.first.reserve(static_cast<std::size_t>(with_widths));
    edges.second.reserve(static_cast<std::size_t>(with_widths));
    for (const CircuitPoint& p : line.points) {
        if (p.has_widths != 1) continue;
        const float w1 = line.side == 1 ? p.w1 : p.w2;
        const float w2 = line.side == 1 ? p.w2 : p.w1;
        edges.first.push_back({p.x + w1 * -p.dy, p.y + w1 * p.dx});
        edges.second.push_back({p.x + w2 * p.dy, p.y + w2 * -p.dx});
    }
    return edges;
}

std::optional<float> median_road_width(std::span<const CircuitPoint> points) {
    std::vector<float> widths;
    for (const CircuitPoint& p : points) {
        // A width that is not a number would leave the order undefined.
        if (p.has_widths == 1 && std::isfinite(p.w1 + p.w2)) widths.push_back(p.w1 + p.w2);
    }
    if (widths.empty()) return std::nullopt;
    const auto middle = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2);
    std::nth_element(widths.begin(), middle, widths.end());
    return *middle;
}

void learn_circuit_side(CircuitLine& line, std::span<const TelemetryPoint> lap) {
    if (line.side != 0 || line.points.size() < 9 || lap.size() < 100) return;
    std::size_t inside_first = 0, inside_second = 0;
    const std::size_t n = line.points.size();
    auto nearest = [&](const TelemetryPoint& s, std::size_t from, std::size_t count, float& best_d) {
        std::size_t best = from % n;
        best_d = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (from + k) % n;
            const float d = std::hypot(s.x - line.points[i].x, s.y - line.points[i].y);
            if (d < best_d) best_d = d, best = i;
        }
        return best;
    };
    // The car moves along the line, so each search starts where the last one ended; the
    // whole line is searched only when that thread is lost.
    std::size_t hint = 0, lost = 25;
    const std::size_t reach = std::min<std::size_t>(n, 200);
    for (const TelemetryPoint& s : lap) {
        if (s.x == 0.0f && s.y == 0.0f) continue;  // no position reported
        float best_d = 0;
        std::size_t best = 0;
        if (lost >= 25) {
            best = nearest(s, 0, n, best_d);
            lost = 0;
        } else {
            best = nearest(s, hint + n - reach / 4, reach, best_d);
        }
        if (best_d > 50.0f) {
            ++lost;
            continue;
        }
        lost = 0;
        hint = best;
        const CircuitPoint& p = line.points[best];
        if (p.has_widths != 1) continue;
        // Offset to the left of the direction of travel.
        const float left = (s.x - p.x) * -p.dy + (s.y - p.y) * p.dx;
        if (left <= p.w1 && left >= -p.w2) ++inside_first;
        if (left <= p.w2 && left >= -p.w1) ++inside_second;
    }
    if (inside_first + inside_second == 0) return;
    line.side = inside_second > inside_first ? 2 : 1;
}

}  // namespace korvane
