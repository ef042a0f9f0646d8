#include "screens/ffb/ffb_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/signed_text.h"
#include "telemetry/lap_math.h"
#include "widgets/meters.h"

namespace korvane {
namespace {

// Full lock turns the drawing by 0.62 of a half turn.
constexpr float k_turn_at_full_lock = std::numbers::pi_v<float> * 0.62f;
// An axle slipping this much more than the other is the one to look at.
constexpr float k_slip_margin = 0.08f;
// A fall of the lap position by more than half a lap is the line, not noise.
constexpr float k_line_drop = 0.5f;

MeterFigure slip_meter(std::string_view label, float slip, float other) {
    return {label, std::clamp(slip, 0.0f, 1.0f), fmt::format("{:.2f}", slip),
            slip > other + k_slip_margin ? Tone::Warning : Tone::Good};
}

}  // namespace

float wheel_turn(float steer_angle) {
    if (std::isnan(steer_angle)) return 0.0f;
    return std::clamp(steer_angle, -1.0f, 1.0f) * k_turn_at_full_lock;
}

std::array<WheelPoint, 3> spoke_ends(WheelPoint c, float r, float turn) {
    std::array<WheelPoint, 3> ends;
    constexpr float third = 2.0f * std::numbers::pi_v<float> / 3.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        // Screen y grows downwards: a quarter turn back puts the first spoke at the top.
        const float theta = turn + static_cast<float>(i) * third - std::numbers::pi_v<float> / 2.0f;
        ends[i] = {c.x + r * std::cos(theta), c.y + r * std::sin(theta)};
    }
    return ends;
}

ui::Rgba8 spoke_colour(ui::Rgba8 accent) {
    return ui::faded(ui::scaled_with_alpha(accent, 0.75f, 255), 191.0f / 255.0f);
}

std::string lock_text(float steer_angle) { return signed_fixed(steer_angle * 100.0, 0) + " % of lock"; }

ClipWindow clip_window(const SampleRing& ring) {
    ClipWindow w;
    const std::size_t n = ring.size();
    const std::size_t from = n > k_clip_window_samples ? n - k_clip_window_samples : 0;
    for (std::size_t i = from; i < n; ++i) {
        const Sample& s = ring[i];
        if (!s.detail.measured) continue;
        ++w.samples;
        if (std::fabs(s.detail.ffb) > 1.0f) ++w.clipped;
    }
    return w;
}

GainFigures gain_figures(float o, const ClipWindow& window) {
    GainFigures g{o > 1.0f, o > 1.0f, std::min(o, 1.0f), widgets::percent_text(o * 100.0f), {}};
    if (window.samples == 0) return g;
    // The newest reading is one of the last 10 s, whether or not the ring holds it yet.
    g.clipping = window.clipped > 0 || g.clipping_now;
    if (window.clipped > 0) {
        const double share = 100.0 * static_cast<double>(window.clipped) / static_cast<double>(window.samples);
        const std::string shown = fmt::format("{:.0f}", share);
        g.share_text = fmt::format("clipped {} of {}", shown == "0" ? "under 1 %" : shown + " %", k_clip_window_words);
    }
    return g;
}

std::array<GridLine, 4> input_lines(const Reading& r) {
    return {{
        {"STEERING", {signed_fixed(r.car.steer_angle, 2)}},
        {"THROTTLE", {widgets::percent_text(r.car.throttle * 100.0f)}},
        {"BRAKE", {widgets::percent_text(r.car.brake * 100.0f)}},
        {"CLUTCH", {widgets::percent_text(r.car.clutch * 100.0f)}},
    }};
}

float front_axle_share(const std::array<float, 4>& l) {
    return (l[0] + l[1]) / std::max(l[0] + l[1] + l[2] + l[3], 1.0f);
}

std::array<MeterFigure, 3> feel_meters(const Reading& r) {
    const float share = front_axle_share(r.car.wheel_load);
    const std::array<float, 4>& s = r.car.wheel_slip;
    const float front = (s[0] + s[1]) / 2.0f;
    const float rear = (s[2] + s[3]) / 2.0f;
    return {{
        {"WEIGHT ON THE FRONT AXLE", share, widgets::percent_text(share * 100.0f), Tone::Accent},
        slip_meter("FRONT TYRES SLIPPING", front, rear),
        slip_meter("REAR TYRES SLIPPING", rear, front),
    }};
}

MeterFigure lateral_load(const Reading& r) {
    const float g = r.car.acc_g[0];
    return {"LATERAL LOAD", std::clamp(g / 3.0f, -1.0f, 1.0f), signed_fixed(g, 2) + " g", Tone::Accent};
}

std::array<GridLine, 6> last_lap_lines(const LapRecord& lap) {
    return {{
        {"STEERING SMOOTHNESS", {widgets::percent_text(lap.steering_smoothness)}},
        {"PEAK LATERAL", {fmt::format("{:.2f} g", lap.peak_lat_g)}},
        // An angle: the ENGINEER's SCRUBBING counts the times it happened.
        {"PEAK OVER-ROTATION", {fmt::format("{:.0f}°", lap.max_steering_over_rotation)}},
        {"UNDERSTEER", {fmt::format("{}", lap.understeer_count)}},
        // The lap keeps no wheelspin count of its own: its oversteer count stands for it.
        {"WHEELSPIN", {fmt::format("{}", lap.oversteer_count)}},
        {"SCRUBBING", {fmt::format("{}", lap.scrubbing_incidents)}},
    }};
}

std::vector<Sample> thinned_ring(const SampleRing& ring) {
    std::vector<const Sample*> points;
    points.reserve(ring.size());
    for (const Sample& s : ring) points.push_back(&s);
    return thin_lap_samples(points);
}

void break_at_the_line(std::vector<Sample>& samples) {
    std::vector<Sample> out;
    out.reserve(samples.size() + 16);
    Sample gap;
    gap.distance = std::numeric_limits<float>::quiet_NaN();
    gap.steer = std::numeric_limits<float>::quiet_NaN();
    gap.detail.ffb = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0 && samples[i - 1].distance - samples[i].distance > k_line_drop) out.push_back(gap);
        out.push_back(samples[i]);
    }
    samples = std::move(out);
}

}  // namespace korvane
