#include "modules/logbook/logbook_figures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <fmt/format.h>

#include "base/signed_text.h"
#include "base/text.h"

namespace korvane {

namespace {

std::string minutes_text(float seconds) {
    const float whole = std::floor(seconds / 60.0f);
    return fmt::format("{}:{:06.3f}", static_cast<long>(whole), seconds - whole * 60.0f);
}

}  // namespace

bool same_car_and_track(std::string_view car, std::string_view track, const PastSession& s) {
    if (car.empty()) return true;
    return equal_ignoring_ascii_case(s.car, car) && equal_ignoring_ascii_case(s.track, track);
}

std::optional<Moved> moved(std::span<const PastSession> sessions, std::size_t index) {
    if (index >= sessions.size()) return std::nullopt;
    const PastSession& now = sessions[index];
    for (std::size_t i = index + 1; i < sessions.size(); ++i) {
        const PastSession& before = sessions[i];
        if (!equal_ignoring_ascii_case(now.car, before.car) || !equal_ignoring_ascii_case(now.track, before.track))
            continue;
        if (now.best_ms <= 0 || before.best_ms <= 0) return std::nullopt;
        const float delta = static_cast<float>(static_cast<double>(std::int64_t{now.best_ms} - before.best_ms) / 1000.0);
        if (std::fabs(delta) < 0.001f) return std::nullopt;
        return Moved{signed_fixed(delta, 3), delta < 0.0f ? Tone::Good : Tone::Alarm};
    }
    return std::nullopt;
}

std::optional<ProgressChart> progress_chart(std::span<const PastSession> sessions, std::string_view car,
                                            std::string_view track) {
    ProgressChart chart;
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
        if (it->best_ms > 0 && same_car_and_track(car, track, *it))
            chart.best_s.push_back(static_cast<float>(it->best_ms) / 1000.0f);
    if (chart.best_s.empty()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(chart.best_s.begin(), chart.best_s.end());
    chart.quickest = *lo;
    chart.slowest = *hi;
    chart.spread = std::max(chart.slowest - chart.quickest, 0.001f);
    return chart;
}

std::vector<ImVec2> chart_points(const ProgressChart& chart, ImVec2 min, ImVec2 max) {
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    const float steps = static_cast<float>(std::max<std::size_t>(chart.best_s.size(), 2) - 1);
    std::vector<ImVec2> points;
    points.reserve(chart.best_s.size());
    for (std::size_t i = 0; i < chart.best_s.size(); ++i) {
        const float x = min.x + static_cast<float>(i) / steps * width;
        const float y = max.y - (chart.slowest - chart.best_s[i]) / chart.spread * height;
        points.emplace_back(x, y);
    }
    return points;
}

bool is_quickest(const ProgressChart& chart, float value) { return std::fabs(value - chart.quickest) < FLT_EPSILON; }

std::string chart_summary(const ProgressChart& chart) {
    return fmt::format("{} evenings · quickest {} · {:.3f} s between the best and the worst of them",
                       chart.best_s.size(), minutes_text(chart.quickest), chart.spread);
}

}  // namespace korvane
