#include "screens/analysis/corners_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/signed_text.h"
#include "circuit/map_geometry.h"
#include "ui/look.h"

namespace korvane {

namespace {

constexpr std::size_t k_costly_rows = 8;

CornerCell shaded(std::string text, float difference, float factor) {
    return {std::move(text), CornerCell::Kind::Shaded, delta_shade(difference, factor)};
}
CornerCell body(std::string text) { return {std::move(text), CornerCell::Kind::Body, DeltaShade::Neutral}; }
CornerCell missing() { return {}; }

std::string signed_metres(float m) { return signed_fixed(m, 0) + " m"; }

}  // namespace

CornersMeasure::Key CornersMeasure::key_of(std::span<const TelemetryPoint> samples) {
    if (samples.empty()) return {};
    return {samples.data(), samples.size(), samples.back().time_ms, samples.back().distance};
}

const CornersView& CornersMeasure::measure(std::span<const TelemetryPoint> samples,
                                           std::span<const TelemetryPoint> reference, const LapTiming& timing,
                                           float track_length, std::span<const TrackSection> sections) {
    const std::pair<Key, Key> keys{key_of(samples), key_of(reference)};
    const bool same_turns = std::equal(sections.begin(), sections.end(), sections_.begin(), sections_.end());
    if (keys_ != keys || timing_ != timing || !same_turns) {
        view_.corners = lap_corners(samples, sections);
        const std::vector<CornerFigures> reference_corners = lap_corners(reference, sections);
        view_.comparison = compare_lap_traces(samples, reference, view_.corners, reference_corners, timing);
        keys_ = keys;
        timing_ = timing;
        sections_.assign(sections.begin(), sections.end());
    }
    view_.samples = samples;
    view_.track_length = track_length;
    view_.sections = sections;
    return view_;
}

const std::vector<CornerFigures>& LapCornersCache::of(std::span<const TelemetryPoint> samples,
                                                     std::span<const TrackSection> turns) {
    const std::int32_t last_ms = samples.empty() ? 0 : samples.back().time_ms;
    const float last_distance = samples.empty() ? 0.0f : samples.back().distance;
    const bool same = filled_ && data_ == samples.data() && size_ == samples.size() && last_ms_ == last_ms &&
                      last_distance_ == last_distance &&
                      std::equal(turns.begin(), turns.end(), turns_.begin(), turns_.end());
    if (!same) {
        corners_ = lap_corners(samples, turns);
        data_ = samples.data();
        size_ = samples.size();
        last_ms_ = last_ms;
        last_distance_ = last_distance;
        turns_.assign(turns.begin(), turns.end());
        filled_ = true;
    }
    return corners_;
}

DeltaShade delta_shade(float difference, float factor) {
    const float x = std::trunc(difference * factor);
    if (x >= 31.0f) return DeltaShade::Loss;
    if (x <= -31.0f) return DeltaShade::Gain;
    return DeltaShade::Neutral;
}

ui::Rgba8 delta_shade_colour(DeltaShade shade) {
    switch (shade) {
        case DeltaShade::Loss: return ui::look_warning();
        case DeltaShade::Gain: return ui::look_good();
        case DeltaShade::Neutral: break;
    }
    return ui::rgb(190, 190, 190);
}

const char* nothing_costly_text(const LapComparison& comparison) {
    if (comparison.up_to) return k_even_so_far;
    return comparison.lap_delta_ms < -k_costly_above_ms ? k_lap_was_quicker : k_lap_was_even;
}

std::string lap_delta_caption(const LapComparison& comparison) {
    if (!comparison.up_to) return "THE LAP";
    return fmt::format("SO FAR · {:.0f} % OF THE LAP", *comparison.up_to * 100.0f);
}

std::string signed_seconds(std::int32_t ms) { return fmt::format("{:+.3f}", static_cast<double>(ms) / 1000.0); }

std::string corner_label(const CornerFigures& corner, bool arrow) {
    const std::string name = corner.name.empty() ? fmt::format("T{}", corner.number) : corner.name;
    if (!arrow) return name;
    return fmt::format("{} {}", name, corner.positive_side ? "→" : "←");
}

std::vector<std::size_t> costly_corners(std::span<const CornerComparison> corners) {
    return corners_by_time_lost(corners, k_costly_rows);
}

float costly_bar_fraction(std::int32_t delta_ms, std::int32_t top_ms) {
    const float top = static_cast<float>(std::max(top_ms, 1));
    return std::clamp(static_cast<float>(delta_ms) / top, 0.05f, 1.0f);
}

std::string braking_note(const CornerComparison& c, float track_length_m) {
    if (!(track_length_m > 0.0f) || !c.reference || !c.ours.brake_point || !c.reference->brake_point) return {};
    const float d = (*c.ours.brake_point - *c.reference->brake_point) * track_length_m;
    if (!(std::fabs(d) >= 1.0f)) return {};
    return "   braking " + signed_metres(d);
}

std::string costly_bar_text(const CornerComparison& c, float track_length_m) {
    return signed_seconds(c.delta_ms) + braking_note(c, track_length_m);
}

std::vector<CornerCell> against_reference_cells(const CornerComparison& c, float track_length_m) {
    std::vector<CornerCell> cells;
    if (!c.reference) return std::vector<CornerCell>(8, missing());
    const CornerFigures& o = c.ours;
    const CornerFigures& r = *c.reference;
    const bool measured = track_length_m > 0.0f;
    cells.push_back(shaded(signed_seconds(c.delta_ms), static_cast<float>(c.delta_ms), k_ms_factor));
    for (auto [ours, ref] : {std::pair{o.entry_speed, r.entry_speed}, std::pair{o.min_speed, r.min_speed},
                             std::pair{o.exit_speed, r.exit_speed}}) {
        cells.push_back(shaded(signed_fixed(ours - ref, 0), ours - ref, k_kmh_factor));
    }
    cells.push_back(measured && o.brake_point && r.brake_point
                        ? body(signed_metres((*o.brake_point - *r.brake_point) * track_length_m))
                        : missing());
    const bool zones = o.braking && r.braking;
    if (zones) {
        const float d = o.braking->peak_decel_g - r.braking->peak_decel_g;
        cells.push_back(shaded(signed_fixed(d, 2) + " g", d, k_g_factor));
    } else {
        cells.push_back(missing());
    }
    if (zones && measured) {
        const float ours = std::max(o.braking->end - o.braking->start, 0.0f);
        const float ref = std::max(r.braking->end - r.braking->start, 0.0f);
        cells.push_back(body(signed_metres((ours - ref) * track_length_m)));
    } else {
        cells.push_back(missing());
    }
    cells.push_back(
        zones ? body(signed_fixed(static_cast<float>(o.braking->trail_ms - r.braking->trail_ms) / 1000.0f, 2) + " s")
              : missing());
    return cells;
}

std::optional<float> corner_angle(const CornerFigures& corner, std::span<const TelemetryPoint> samples) {
    return corner_turn_deg(corner, samples);
}

std::vector<CornerCell> through_corner_cells(const CornerFigures& c, std::span<const TrackSection> sections,
                                             std::span<const TelemetryPoint> samples) {
    std::vector<CornerCell> cells;
    const auto named = std::find_if(sections.begin(), sections.end(),
                                    [&](const TrackSection& s) { return section_holds(s, c.apex); });
    cells.push_back(named != sections.end() ? body(named->name) : missing());
    for (float v : {c.entry_speed, c.min_speed, c.exit_speed}) cells.push_back(body(fmt::format("{:.0f}", v)));
    cells.push_back(body(fmt::format("{:.2f}", c.peak_lat_g)));
    const std::optional<float> angle = corner_angle(c, samples);
    cells.push_back(angle ? body(fmt::format("{:.0f}°", *angle)) : missing());
    cells.push_back(c.throttle_after_apex_ms
                        ? body(fmt::format("+{:.2f} s", static_cast<float>(*c.throttle_after_apex_ms) / 1000.0f))
                        : missing());
    return cells;
}

}  // namespace korvane
