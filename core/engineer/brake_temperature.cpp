#include "engineer/brake_temperature.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/temperature_windows.h"
#include "engineer/units.h"
#include "engineer/wheels.h"

namespace korvane {

namespace {

constexpr std::uint32_t k_least_lock_frames = 20;

}  // namespace

void advise_brake_temperature(PassContext& context) {
    const auto& temps = context.car.brake_temp_c;
    const std::array<float, 4> limits =
        choose_temperature_windows(context.alerts(), context.state.car_class).brake_reference;

    float ceiling = limits[0];
    bool any_over = false;
    for (int wheel = 0; wheel < 4; ++wheel) {
        if (!(temps[wheel] > limits[wheel])) continue;
        ceiling = any_over ? std::min(ceiling, limits[wheel]) : limits[wheel];
        any_over = true;
    }

    WheelList wheels;
    std::string key = "brake_temp_0";
    for (int wheel = 0; wheel < 4; ++wheel) {
        const bool over = temps[wheel] > limits[wheel];
        key.back() = static_cast<char>('0' + wheel);
        if (debounce_condition(context.state, key, over, context.clock) && over) wheels.push(wheel);
    }
    if (wheels.empty()) return;

    const Language language = context.language();
    const TempUnit unit = context.state.config.temp_unit;
    const std::string group = name_tyre_group(wheels, language);
    const std::string peak_text = temperature_text(highest_of(temps, wheels), unit, Rounding::Up);
    const std::string ceiling_text = temperature_text(ceiling, unit);

    Advice advice;
    advice.category = engineer_text("Brakes", language);
    advice.topic = engineer_text("Overheat", language);
    advice.subject = group;
    advice.headline = group + " " + engineer_text("brakes cooking", language) + ": " + peak_text;
    advice.action = engineer_text("Move bias / Cool down", language);
    AdviceDetail detail;
    detail.why = engineer_text("more energy is going into the brakes than they can shed", language);
    detail.what_it_did = group + " " + peak_text + " (" + engineer_text("ceiling", language) + " " +
                         ceiling_text + ")";
    detail.check_next =
        engineer_text_fill("the peak on {0} through the next lap: {1} is the ceiling", language,
                           {tyre_group_in_sentence(wheels, language), ceiling_text});
    for (int wheel : wheels) detail.readings.push_back(temps[wheel] - ceiling);
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 1.0f;
    advice.severity = Severity::Crit;
    context.advice.push_back(std::move(advice));
}

void advise_brake_bias(PassContext& context) {
    // Widened so that neither the sum nor the doubling of a saturated counter wraps.
    const std::uint64_t front = context.state.front_lock_frames;
    const std::uint64_t rear = context.state.rear_lock_frames;
    if (front + rear <= k_least_lock_frames) return;
    const bool front_locks = front > 2 * rear;
    if (!front_locks && !(rear > 2 * front)) return;

    const Language language = context.language();
    const std::string front_text = fmt::format("{}", front);
    const std::string rear_text = fmt::format("{}", rear);
    Advice advice;
    advice.category = engineer_text("Brakes", language);
    advice.topic = engineer_text("Bias", language);
    AdviceDetail detail;
    if (front_locks) {
        advice.headline = engineer_text_fill("FRONT Locking detected{0}", language, {""});
        advice.action = engineer_text("Move Bias REARWARDS", language);
        detail.why =
            engineer_text("too much of the braking is landing on the front axle", language);
        detail.what_it_did = engineer_text_fill("{0} frames of front lock against {1} at the rear",
                                                language, {front_text, rear_text});
        detail.check_next =
            engineer_text("front lockups next run out, after moving the bias back", language);
        advice.score = 0.85f;
        advice.severity = Severity::Warn;
    } else {
        advice.headline = engineer_text_fill("REAR Locking (Danger!){0}", language, {""});
        advice.action = engineer_text("Move Bias FORWARDS", language);
        detail.why = engineer_text("too much of the braking is landing on the rear axle", language);
        detail.what_it_did = engineer_text_fill("{0} frames of rear lock against {1} at the front",
                                                language, {rear_text, front_text});
        detail.check_next =
            engineer_text("rear lockups next run out, after moving the bias forward", language);
        advice.score = 0.95f;
        advice.severity = Severity::Crit;
    }
    advice.detail = std::move(detail);
    context.advice.push_back(std::move(advice));
}

}  // namespace korvane
