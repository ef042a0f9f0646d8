#include "screens/kvl/screen_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "widgets/panel.h"

namespace korvane::kvl {
namespace {

bool finite(float v) { return std::isfinite(v); }

std::size_t bin_of(float position) {
    const float p = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
    return static_cast<std::size_t>(p * static_cast<float>(line_bins));
}

struct Group {
    std::pair<float, float> low;
    std::pair<float, float> high;
};

void flush(const Group& g, LinePoints& out) {
    if (g.low == g.high) {
        out.push_back(g.low);
    } else if (g.high.first < g.low.first) {
        out.push_back(g.high);
        out.push_back(g.low);
    } else {
        out.push_back(g.low);
        out.push_back(g.high);
    }
}

}  // namespace

std::uint64_t preparation_key(std::size_t lap_samples, std::int32_t newest_lap_ms) {
    const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(lap_samples, 0xFFFFFFFFu));
    return (static_cast<std::uint64_t>(count) << 32) | static_cast<std::uint32_t>(newest_lap_ms);
}

bool preparation_due(const UserScreenTab& tab, std::uint64_t key, std::chrono::steady_clock::time_point now) {
    if (tab.prepared && tab.preparation_key == key) return false;
    if (tab.prepared_at && now >= *tab.prepared_at && now - *tab.prepared_at < preparation_interval) return false;
    return true;
}

LinePoints lap_line_points(const Formula& formula, std::span<const Sample> lap) {
    LinePoints out;
    if (lap.size() <= line_bins) {
        out.reserve(lap.size());
        for (const Sample& s : lap) {
            const float v = eval_formula(formula, s, {}, nullptr);
            if (finite(v)) out.emplace_back(s.distance, v);
        }
        return out;
    }
    out.reserve(2 * line_bins);
    std::optional<Group> group;
    std::size_t group_bin = 0;
    for (const Sample& s : lap) {
        const float v = eval_formula(formula, s, {}, nullptr);
        if (!finite(v)) continue;
        const std::pair<float, float> p{s.distance, v};
        const std::size_t bin = bin_of(s.distance);
        if (!group || bin != group_bin) {
            if (group) flush(*group, out);
            group = Group{p, p};
            group_bin = bin;
            continue;
        }
        if (v < group->low.second) group->low = p;
        if (v > group->high.second) group->high = p;
    }
    if (group) flush(*group, out);
    return out;
}

std::vector<LinePoints> path_runs(const Formula& across, const Formula& along, std::span<const Sample> lap) {
    std::vector<LinePoints> runs;
    const std::size_t step = std::max<std::size_t>(1, (lap.size() + line_bins - 1) / line_bins);
    LinePoints run;
    auto end_run = [&] {
        if (run.size() >= 2) runs.push_back(std::move(run));
        run.clear();
    };
    for (std::size_t i = 0; i < lap.size(); i += step) {
        const float x = eval_formula(across, lap[i], {}, nullptr);
        const float y = eval_formula(along, lap[i], {}, nullptr);
        if (finite(x) && finite(y)) {
            run.emplace_back(x, y);
        } else {
            end_run();
        }
    }
    end_run();
    return runs;
}

std::optional<PathFit> fit_path(std::span<const LinePoints> runs, float width, float height) {
    float min_x = std::numeric_limits<float>::infinity();
    float min_y = min_x;
    float max_x = -min_x;
    float max_y = -min_x;
    for (const LinePoints& run : runs) {
        for (const auto& [x, y] : run) {
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }
    const float ex = max_x - min_x;
    const float ey = max_y - min_y;
    if (!finite(ex) || !finite(ey) || !(ex > 0.0f) || !(ey > 0.0f)) return std::nullopt;
    PathFit fit;
    fit.centre_x = min_x + ex * 0.5f;
    fit.centre_y = min_y + ey * 0.5f;
    fit.scale = std::min((width - 12.0f) / ex, (height - 12.0f) / ey);
    return fit;
}

ui::Vec2 map_path_point(const PathFit& fit, float cx, float cy, float x, float y) {
    return {cx + (x - fit.centre_x) * fit.scale, cy - (y - fit.centre_y) * fit.scale};
}

unsigned arc_segments(float from, float to) {
    const float span = std::abs(to - from);
    if (!finite(span)) return 180;
    const float n = std::ceil(span / 3.0f);
    return static_cast<unsigned>(std::clamp(n, 2.0f, 180.0f));
}

ui::Vec2 arc_point(float cx, float cy, float radius, float degrees) {
    constexpr float to_radians = 3.14159265358979f / 180.0f;
    const float a = (degrees - 90.0f) * to_radians;
    return {cx + std::cos(a) * radius, cy + std::sin(a) * radius};
}

std::vector<std::size_t> panel_rows(std::size_t panels, unsigned columns) {
    const std::size_t n = columns == 0 ? 1 : columns;
    std::vector<std::size_t> rows;
    for (std::size_t left = panels; left > 0; left -= std::min(n, left)) rows.push_back(std::min(n, left));
    return rows;
}

RowTone row_tone(std::span<const ActionOutput> actions) {
    RowTone tone = RowTone::Emphasis;
    for (const ActionOutput& a : actions) {
        if (a.code == ActionCode::Alert) {
            tone = RowTone::Alarm;
        } else if (a.code == ActionCode::Warn && tone != RowTone::Alarm) {
            tone = RowTone::Warning;
        }
    }
    return tone;
}

bool condition_holds(const CompiledPanelLine& line, const Sample* sample, std::span<const float> values) {
    if (!line.condition) return true;
    if (sample == nullptr) return false;
    const float v = eval_formula(*line.condition, *sample, values, nullptr);
    return finite(v) && v != 0.0f;
}

std::optional<std::string> last_title(std::span<const ActionOutput> actions) {
    std::optional<std::string> title;
    for (const ActionOutput& a : actions) {
        if (a.code == ActionCode::Title) title = a.text;
    }
    return title;
}

std::string value_text(float value, unsigned decimals, std::string_view unit) {
    if (!finite(value)) return "—";
    std::string text = format_value(value, decimals);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

std::string capitals(std::string_view text) { return widgets::upper_case(text); }

float bar_fraction(float value, float low, float high) {
    if (!finite(value)) return 0.0f;
    const float f = (value - low) / (high - low);
    return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

}  // namespace korvane::kvl
