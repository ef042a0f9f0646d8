#include "engineer/tyre_wear.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/units.h"

namespace korvane {

void advise_tyre_wear(const PassContext& context, const WheelList& wheels, int level) {
    if (wheels.empty()) return;
    const Language language = context.language();
    const EngineerState& state = context.state;
    const auto& wear = context.car.tyre_wear;

    const std::string group = name_tyre_group(wheels, language);
    const std::string sentence = tyre_group_in_sentence(wheels, language);
    const std::string tread_text = fmt::format("{:.1f}%", lowest_of(wear, wheels));
    const float laps_left = lowest_of(state.tyre_laps_left, wheels);

    Advice advice;
    advice.category = engineer_text("Tyres", language);
    advice.topic = engineer_text("Wear", language);
    advice.subject = group;
    advice.headline = group + " " + engineer_text(level == 2 ? "WORN OUT" : "high wear", language) +
                      ": " + tread_text;
    advice.action = engineer_text("Box / Careful", language);
    AdviceDetail detail;
    detail.why = state.stint_laps == 0 ? engineer_text("no complete lap on this set yet", language)
                                       : engineer_text_fill("{0} laps on this set", language,
                                                            {fmt::format("{}", state.stint_laps)});
    detail.what_it_did = group + " " + tread_text;
    detail.check_next =
        laps_left > 0.0f && std::isfinite(laps_left)
            ? engineer_text_fill(
                  "the life on {0} at the end of the next lap: ~{1} laps left at this rate",
                  language, {sentence, laps_left_text(laps_left, 0)})
            : engineer_text_fill("the life on {0} at the end of the next lap", language,
                                 {sentence});
    const float warning = context.alerts().wear_warning;
    for (int wheel : wheels) {
        advice.items.push_back(
            {std::string(k_wheel_codes[wheel]) + " life", "%", wear[wheel], 100.0f});
        detail.readings.push_back(warning - wear[wheel]);
    }
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 0.9f;
    advice.severity = level == 2 ? Severity::Crit : Severity::Warn;
    context.advice.push_back(std::move(advice));
}

void run_tyre_wear_rule(PassContext& context) {
    const auto& wear = context.car.tyre_wear;
    if (!context.state.capabilities.tyre_wear ||
        std::none_of(wear.begin(), wear.end(), [](float w) { return w > 0.0f; })) {
        return;
    }
    const float warning = context.alerts().wear_warning;
    const float critical = std::min(context.alerts().wear_critical, warning);
    WheelList worn_out;
    WheelList high_wear;
    std::string key = "wear_0";
    for (int wheel = 0; wheel < 4; ++wheel) {
        const bool below_warning = wear[wheel] < warning;
        key.back() = static_cast<char>('0' + wheel);
        if (!debounce_condition(context.state, key, below_warning, context.clock) ||
            !below_warning) {
            continue;
        }
        (wear[wheel] < critical ? worn_out : high_wear).push(wheel);
    }
    advise_tyre_wear(context, worn_out, 2);
    advise_tyre_wear(context, high_wear, 1);
}

}  // namespace korvane
