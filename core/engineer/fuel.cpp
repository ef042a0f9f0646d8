#include "engineer/fuel.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/units.h"
#include "engineer/wheels.h"

namespace korvane {

namespace {

constexpr double k_untimed_lap_ms = 120000.0;
constexpr float k_short_by_litres = -1.0f;
constexpr float k_clip_share = 0.05f;
constexpr float k_clip_speed_kmh = 10.0f;

bool runs_to_a_finish(SessionKind kind) {
    switch (kind) {
        case SessionKind::Race:
        case SessionKind::Hotlap:
        case SessionKind::TimeAttack:
        case SessionKind::Drift:
        case SessionKind::Drag:
        case SessionKind::HotStint:
            return true;
        default:
            return false;
    }
}

// Whole laps the tank must still cover, the current one included; none when the
// session has no end in sight or is over.
std::optional<double> laps_to_fuel(const Session& session) {
    if (session.total_laps > 0) {
        const float remainder =
            std::max(0.0f, static_cast<float>(session.total_laps) -
                               static_cast<float>(session.completed_laps) - session.track_position);
        if (remainder == 0.0f) return std::nullopt;
        // The position plus what remains after it is the laps not yet completed;
        // counted whole, so that rounding in the sum cannot add a lap.
        const double laps =
            static_cast<double>(session.total_laps) - static_cast<double>(session.completed_laps);
        return laps > 0.0 ? std::optional(laps) : std::nullopt;
    }
    const double lap_ms = session.best_lap_ms > 0   ? static_cast<double>(session.best_lap_ms)
                          : session.last_lap_ms > 0 ? static_cast<double>(session.last_lap_ms)
                                                    : k_untimed_lap_ms;
    const double laps_to_go = static_cast<double>(session.session_time_left_ms) / lap_ms;
    if (!(laps_to_go > 0.0)) return std::nullopt;
    const double laps = std::ceil(laps_to_go);
    return laps > 0.0 ? std::optional(laps) : std::nullopt;
}

void advise_fuel_low(PassContext& context) {
    const float laps_left = context.state.fuel_laps_left;
    if (!(laps_left > 0.0f && laps_left < context.alerts().fuel_warning_laps)) return;
    const Language language = context.language();
    Advice advice;
    advice.category = engineer_text("Strategy", language);
    advice.topic = engineer_text("Fuel", language);
    advice.headline =
        engineer_text_fill("FUEL LOW: {0} laps", language, {laps_left_text(laps_left, 1)});
    advice.action = "BOX BOX BOX";
    advice.score = 1.0f;
    advice.severity = Severity::Crit;
    context.advice.push_back(std::move(advice));
}

void advise_race_finish(PassContext& context) {
    const Session& session = context.session;
    if (!runs_to_a_finish(session.kind)) return;
    if (!(session.session_time_left_ms > 0.0f || session.total_laps > 0)) return;
    if (!(session.fuel_per_lap > 0.0f)) return;
    const std::optional<double> laps = laps_to_fuel(session);
    if (!laps) return;

    const float in_tank = context.car.fuel_litres;
    const float needed =
        session.fuel_per_lap * static_cast<float>(*laps) + context.state.config.fuel_safety_margin;
    const float balance = in_tank - needed;
    if (!(balance < k_short_by_litres)) return;

    const Language language = context.language();
    Advice advice;
    advice.category = engineer_text("Strategy", language);
    advice.topic = engineer_text("Race Finish", language);
    advice.headline =
        engineer_text_fill("Short {0} L", language, {fmt::format("{:.1f}", std::fabs(balance))});
    advice.action = engineer_text("Save Fuel / Box", language);
    advice.items.push_back({"Need", "L", in_tank, needed});
    advice.score = 0.8f;
    advice.severity = Severity::Warn;
    context.advice.push_back(std::move(advice));
}

}  // namespace

void advise_fuel(PassContext& context) {
    advise_fuel_low(context);
    advise_race_finish(context);
}

void advise_ffb_clipping(PassContext& context) {
    const EngineerState& state = context.state;
    const float share = state.window_frames == 0 ? 0.0f
                                                 : static_cast<float>(state.clip_frames) /
                                                       static_cast<float>(state.window_frames);
    if (share <= k_clip_share) {
        debounce_condition(context.state, "ffb_clip", false, context.clock);
        return;
    }
    const bool moving = context.car.speed_kmh > k_clip_speed_kmh;
    if (!debounce_condition(context.state, "ffb_clip", moving, context.clock) || !moving) return;

    const Language language = context.language();
    const float percent = 100.0f * share;
    Advice advice;
    advice.category = engineer_text("Force Feedback", language);
    advice.topic = "Clipping";
    advice.headline = engineer_text_fill("FFB Clipping: {0}% of time", language,
                                         {fmt::format("{:.1f}", percent)});
    advice.action = engineer_text("Lower FFB Gain", language);
    advice.items.push_back({"Clip Ratio", "%", percent, 0.0f});
    AdviceDetail detail;
    detail.why = engineer_text(
        "the signal is hitting its ceiling, and everything above it never reaches the wheel",
        language);
    detail.what_it_did = frames_share_text(state.clip_frames, state.window_frames, language);
    detail.check_next = engineer_text(
        "the clipping share after lowering the gain — near zero through corners", language);
    advice.detail = std::move(detail);
    advice.score = 1.0f;
    advice.severity = Severity::Warn;
    context.advice.push_back(std::move(advice));
}

}  // namespace korvane
