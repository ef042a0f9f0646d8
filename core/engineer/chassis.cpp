#include "engineer/chassis.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/wheels.h"

namespace korvane {

namespace {

constexpr std::uint32_t k_bottoming_frames = 30;
constexpr float k_rake_speed_kmh = 150.0f;
constexpr float k_rake_loss_mm = 10.0f;

}  // namespace

void advise_bottoming(PassContext& context) {
    const auto& frames = context.state.bottoming_frames;
    WheelList wheels;
    for (int wheel = 0; wheel < 4; ++wheel) {
        if (frames[wheel] > k_bottoming_frames) wheels.push(wheel);
    }
    if (!debounce_condition(context.state, "bottoming", !wheels.empty(), context.clock) ||
        wheels.empty()) {
        return;
    }
    const Language language = context.language();
    std::uint32_t most = 0;
    for (int wheel : wheels) most = std::max(most, frames[wheel]);

    Advice advice;
    advice.category = engineer_text("Suspension", language);
    advice.topic = engineer_text("Bottoming", language);
    advice.headline = engineer_text("Chassis bottoming out!", language);
    advice.action = engineer_text("Increase ride height or stiffness", language);
    AdviceDetail detail;
    detail.why = engineer_text(
        "the suspension is running out of travel over kerbs and compressions", language);
    detail.what_it_did = name_tyre_group(wheels, language) + ": " +
                         frames_share_text(most, context.state.window_frames, language);
    detail.check_next =
        engineer_text_fill("the bottoming count on {0} over the same lap, once it is raised",
                           language, {tyre_group_in_sentence(wheels, language)});
    for (int wheel : wheels) {
        detail.readings.push_back(static_cast<float>(frames[wheel] - k_bottoming_frames));
    }
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 0.95f;
    advice.severity = Severity::Crit;
    context.advice.push_back(std::move(advice));
}

void advise_aero_rake(PassContext& context) {
    const EngineerState& state = context.state;
    if (context.car.speed_kmh <= k_rake_speed_kmh || state.rake_high_speed == 0.0f ||
        state.rake_low_speed == 0.0f) {
        return;
    }
    const float loss = state.rake_low_speed - state.rake_high_speed;
    const bool lost = loss > k_rake_loss_mm;
    if (!debounce_condition(context.state, "aero_rake", lost, context.clock) || !lost) return;

    const Language language = context.language();
    const std::string loss_text = fmt::format("{:.1f}", loss);
    Advice advice;
    advice.category = engineer_text("Aerodynamics", language);
    advice.topic = "Rake Loss";
    advice.headline =
        engineer_text_fill("Rear dropping too much at high speed (-{0}mm)", language, {loss_text});
    advice.action = engineer_text("Stiffen Rear Springs or add Packers", language);
    AdviceDetail detail;
    detail.why =
        engineer_text("downforce is squatting the rear, and the rake goes with it", language);
    detail.what_it_did =
        engineer_text_fill("-{0} mm between low and high speed", language, {loss_text});
    detail.check_next =
        engineer_text("the rake difference at the same speed next run out", language);
    advice.detail = std::move(detail);
    advice.score = 0.85f;
    advice.severity = Severity::Warn;
    context.advice.push_back(std::move(advice));
}

}  // namespace korvane
