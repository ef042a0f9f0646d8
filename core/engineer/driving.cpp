#include "engineer/driving.h"

#include <fmt/format.h>

#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/wheels.h"

namespace korvane {

namespace {

constexpr std::uint32_t k_coast_frames = 60;
constexpr std::uint32_t k_balance_frames = 30;
constexpr std::uint32_t k_over_rotation_frames = 45;

// Road and vintage cars have no wing worth touching: springs and bars instead.
bool no_wing(const EngineerState& state) {
    return state.car_class == CarClass::Road || state.car_class == CarClass::Vintage;
}

void append_balance(PassContext& context, bool understeer, std::uint32_t frames) {
    const Language language = context.language();
    const bool springs = no_wing(context.state);
    Advice advice;
    advice.category = engineer_text("Balance", language);
    AdviceDetail detail;
    if (understeer) {
        advice.topic = "Understeer";
        advice.headline = engineer_text("High Speed Understeer", language);
        advice.action = engineer_text(
            springs ? "Softer Front Springs or ARB" : "More Front Wing / Softer Front", language);
        detail.why =
            engineer_text("the front axle runs out of grip before the rear at speed", language);
        detail.check_next =
            engineer_text("the understeer count next run out, after the change", language);
    } else {
        advice.topic = "Oversteer";
        advice.headline = engineer_text("High Speed Oversteer", language);
        advice.action =
            engineer_text(springs ? "Softer Rear Springs or ARB" : "More Rear Wing", language);
        detail.why =
            engineer_text("the rear axle runs out of grip before the front at speed", language);
        detail.check_next =
            engineer_text("the oversteer count next run out, after the change", language);
    }
    detail.what_it_did = frames_share_text(frames, context.state.window_frames, language);
    advice.detail = std::move(detail);
    advice.score = 0.85f;
    advice.severity = Severity::Warn;
    context.advice.push_back(std::move(advice));
}

}  // namespace

void advise_coasting(PassContext& context) {
    const std::uint32_t frames = context.state.coast_frames;
    const bool coasting = frames > k_coast_frames;
    if (!debounce_condition(context.state, "coast", coasting, context.clock) || !coasting) return;

    const Language language = context.language();
    Advice advice;
    advice.category = engineer_text("Driving", language);
    advice.topic = engineer_text("Time Loss", language);
    advice.headline = engineer_text("Excessive Coasting", language);
    advice.action = engineer_text("Keep throttle or brake", language);
    AdviceDetail detail;
    detail.why = engineer_text("the car is rolling unloaded where it should be braking or driving",
                               language);
    detail.what_it_did = frames_share_text(frames, context.state.window_frames, language);
    detail.check_next = engineer_text("the share of the next lap spent on neither pedal", language);
    advice.detail = std::move(detail);
    advice.score = 0.7f;
    advice.severity = Severity::Info;
    context.advice.push_back(std::move(advice));
}

void advise_balance(PassContext& context) {
    if (context.state.understeer_frames > k_balance_frames)
        append_balance(context, true, context.state.understeer_frames);
    if (context.state.oversteer_frames > k_balance_frames)
        append_balance(context, false, context.state.oversteer_frames);
}

void advise_over_rotation(PassContext& context) {
    EngineerState& state = context.state;
    const bool long_run = state.over_rotation_run > k_over_rotation_frames;
    if (!debounce_condition(state, "scrubbing", long_run, context.clock) || !long_run) return;

    const Language language = context.language();
    const std::string peak_text = fmt::format("{:.0f}", state.over_rotation_peak);
    Advice advice;
    advice.category = engineer_text("Driving", language);
    advice.topic = engineer_text("Overdriving", language);
    advice.headline =
        engineer_text_fill("Steering over-rotated by {0}°! Tyres sliding.", language, {peak_text});
    advice.action = engineer_text_fill("Reduce steering angle by {0}°", language, {peak_text});
    AdviceDetail detail;
    detail.why = engineer_text("more steering angle than the corner will take, so the tyres scrub",
                               language);
    detail.what_it_did = engineer_text_fill(
        "{0}, worst excess {1}°", language,
        {frames_share_text(state.over_rotation_run, state.window_frames, language), peak_text});
    detail.check_next =
        engineer_text("the over-rotation count through the same corners next lap", language);
    advice.detail = std::move(detail);
    advice.score = 0.95f;
    advice.severity = Severity::Warn;
    context.advice.push_back(std::move(advice));

    // A report needs a fresh run; the debounce key keeps its first time.
    state.over_rotation_run = 0;
    state.over_rotation_peak = 0.0f;
}

}  // namespace korvane
