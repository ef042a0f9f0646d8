#include "games/assetto_corsa/ai_line.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include <fmt/format.h>

#include "games/file_bytes.h"

namespace korvane::games {

namespace {

constexpr std::size_t k_header = 16;
constexpr std::size_t k_point = 20;
constexpr std::size_t k_extra = 72;
constexpr std::size_t k_left_room = 5;
constexpr std::size_t k_right_room = 6;

std::int32_t i32_at(std::string_view b, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

float f32_at(std::string_view b, std::size_t at) {
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

}  // namespace

std::expected<AiSpline, std::string> parse_ai_spline(std::string_view b) {
    if (b.size() < k_header) return std::unexpected(std::string("the AI line is shorter than its header"));
    const std::int32_t count = i32_at(b, 4);
    if (count < 0) return std::unexpected(fmt::format("the AI line claims {} points", count));
    const auto n = static_cast<std::size_t>(count);
    if (n > (b.size() - k_header) / k_point) {
        return std::unexpected(fmt::format("the AI line claims {} points but holds at most {}", n,
                                           (b.size() - k_header) / k_point));
    }
    AiSpline out;
    out.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = k_header + i * k_point;
        AiPoint p{f32_at(b, at), f32_at(b, at + 4), f32_at(b, at + 8), f32_at(b, at + 12)};
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.distance)) {
            return std::unexpected(fmt::format("the AI line's point {} is not a number", i));
        }
        out.points.push_back(p);
    }

    std::size_t at = k_header + n * k_point;
    if (b.size() - at < 4) return out;  // no extras: a line without widths
    const std::int32_t extras = i32_at(b, at);
    at += 4;
    if (extras != count) {
        return std::unexpected(fmt::format("the AI line has {} points but {} width records", n, extras));
    }
    if (n > (b.size() - at) / k_extra) {
        return std::unexpected(std::string("the AI line's width records are cut short"));
    }
    out.widths.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t rec = at + i * k_extra;
        out.widths.push_back({f32_at(b, rec + k_left_room * 4), f32_at(b, rec + k_right_room * 4)});
    }
    return out;
}

std::expected<AiSpline, std::string> read_ai_spline(const std::filesystem::path& path) {
    auto bytes = read_capped_file(path, k_max_ai_file_bytes);
    if (!bytes) return std::unexpected(bytes.error());
    auto spline = parse_ai_spline(*bytes);
    if (!spline) return std::unexpected(fmt::format("{}: {}", path.filename().string(), spline.error()));
    return spline;
}

bool ai_line_is_closed(std::span<const AiPoint> points) {
    if (points.size() < 3) return true;
    const auto gap = [](const AiPoint& a, const AiPoint& b) { return std::hypot(b.x - a.x, b.z - a.z); };
    double travelled = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float step = gap(points[i - 1], points[i]);
        if (std::isfinite(step)) travelled += step;
    }
    const double mean_step = travelled / static_cast<double>(points.size() - 1);
    const float ends = gap(points.back(), points.front());
    // A line whose ends cannot be measured is taken as the loop nearly every track is.
    if (!std::isfinite(ends)) return true;
    return ends <= 50.0 || ends <= 10.0 * mean_step;
}

CircuitLine circuit_line_from(const AiSpline& spline) {
    CircuitLine line;
    const auto& pts = spline.points;
    const std::size_t n = pts.size();
    line.points.resize(n);
    const bool closed = ai_line_is_closed(pts);
    float distance = 0;
    for (std::size_t i = 0; i < n; ++i) {
        CircuitPoint& c = line.points[i];
        c.x = pts[i].x;
        c.y = pts[i].z;
        // Round a loop the first point's predecessor is the last one; the ends of an open
        // line look only at the one neighbour they have.
        const bool first = i == 0, last = i + 1 == n;
        const AiPoint& prev = !closed && first ? pts[i] : pts[(i + n - 1) % n];
        const AiPoint& next = !closed && last ? pts[i] : pts[(i + 1) % n];
        const float dx = next.x - prev.x;
        const float dy = next.z - prev.z;
        const float len = std::hypot(dx, dy);
        if (len > 0 && std::isfinite(len)) {
            c.dx = dx / len;
            c.dy = dy / len;
        }
        if (i < spline.widths.size()) {
            const auto [left, right] = spline.widths[i];
            if (std::isfinite(left) && std::isfinite(right) && left >= 0 && right >= 0) {
                c.has_widths = 1;
                c.w1 = left;
                c.w2 = right;
            }
        }
        // A glitch in the file must not make the distances fall.
        distance = std::max(distance, pts[i].distance);
        c.distance = distance;
    }
    return line;
}

PitLane pit_lane_from(const AiSpline& spline) {
    PitLane lane;
    lane.points.reserve(spline.points.size());
    for (const auto& p : spline.points) lane.points.push_back({p.x, p.z});
    return lane;
}

}  // namespace korvane::games
