#include "engineer/brake_wear.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"

namespace korvane {

namespace {

constexpr float k_pad_low_below_mm = 12.0f;
constexpr float k_pad_done_below_mm = 8.0f;
constexpr float k_disc_thin_below_mm = 29.0f;
constexpr float k_disc_reference_mm = 27.5f;

}  // namespace

void advise_brake_wear(const PassContext& context, const WheelList& wheels, int level, bool disc) {
    if (wheels.empty()) return;
    const Language language = context.language();
    const auto& thickness = disc ? context.car.brake_disc_mm : context.car.brake_pad_mm;
    const float reference = disc ? k_disc_reference_mm : k_pad_done_below_mm;
    const float margin_base = disc ? k_disc_thin_below_mm : k_pad_low_below_mm;

    const float thinnest = lowest_of(thickness, wheels);
    const std::string group = name_tyre_group(wheels, language);
    const std::string thinnest_text = fmt::format("{:.1f} mm", thinnest);
    const char* verdict = disc ? "disc thin" : (level == 2 ? "PADS DONE" : "pads low");

    Advice advice;
    advice.category = engineer_text("Brakes", language);
    advice.topic = engineer_text("Wear", language);
    advice.subject = group;
    advice.headline = group + " " + engineer_text(verdict, language) + ": " + thinnest_text;
    advice.action = engineer_text(level == 2 ? "Box" : "Plan a stop", language);
    AdviceDetail detail;
    detail.why = engineer_text(
        "braking energy is worn off the friction material, and there is a finite amount of it",
        language);
    detail.what_it_did = group + " " + thinnest_text;
    detail.check_next = engineer_text_fill(
        "the same figure on {0} two laps from now: below {1} mm it is a stop rather than a plan",
        language, {tyre_group_in_sentence(wheels, language), fmt::format("{:.0f}", reference)});
    const std::string part = disc ? " disc" : " pad";
    for (int wheel : wheels) {
        advice.items.push_back(
            {std::string(k_wheel_codes[wheel]) + part, "mm", thickness[wheel], reference});
        detail.readings.push_back(thickness[wheel] - margin_base);
    }
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 0.9f;
    advice.severity = level == 2 ? Severity::Crit : Severity::Warn;
    context.advice.push_back(std::move(advice));
}

bool disc_is_thin(const Car& car, EngineerState& state, int wheel, const Clock& clock) {
    const float disc = car.brake_disc_mm[wheel];
    const bool thin = disc > 0.0f && disc < k_disc_thin_below_mm;
    std::string key = "disc_0";
    key.back() = static_cast<char>('0' + wheel);
    return debounce_condition(state, key, thin, clock) && thin;
}

void run_brake_wear_rule(PassContext& context) {
    const auto& pads = context.car.brake_pad_mm;
    if (!context.state.capabilities.brake_wear ||
        std::none_of(pads.begin(), pads.end(), [](float mm) { return mm > 0.0f; })) {
        return;
    }
    WheelList pads_done;
    WheelList pads_low;
    std::string key = "pad_0";
    for (int wheel = 0; wheel < 4; ++wheel) {
        const bool low = pads[wheel] < k_pad_low_below_mm;
        key.back() = static_cast<char>('0' + wheel);
        if (!debounce_condition(context.state, key, low, context.clock) || !low) continue;
        (pads[wheel] < k_pad_done_below_mm ? pads_done : pads_low).push(wheel);
    }
    WheelList thin_discs;
    for (int wheel = 0; wheel < 4; ++wheel) {
        if (disc_is_thin(context.car, context.state, wheel, context.clock)) thin_discs.push(wheel);
    }
    advise_brake_wear(context, pads_done, 2, false);
    advise_brake_wear(context, pads_low, 1, false);
    advise_brake_wear(context, thin_discs, 1, true);
}

}  // namespace korvane
