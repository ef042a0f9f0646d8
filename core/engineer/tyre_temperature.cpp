#include "engineer/tyre_temperature.h"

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

constexpr float k_racing_speed_kmh = 100.0f;

Advice tyre_temperature_texts(const WheelList& wheels, bool cold, std::string_view source_word,
                              Language language, TempUnit unit, double average_shown,
                              double bound_shown) {
    const std::string average_text = temperature_shown_text(average_shown, unit);
    const std::string bound_text = temperature_shown_text(bound_shown, unit);
    const std::string name = name_tyre_group(wheels, language);
    Advice advice;
    advice.category = engineer_text("Tyres", language);
    advice.topic = engineer_text(cold ? "Temperature" : "Overheat", language);
    advice.subject = name;
    advice.headline = name + " " + engineer_text(cold ? "COLD" : "OVERHEATING", language) + ": " +
                      average_text + " (" + engineer_text(source_word, language) + ")";
    advice.action = engineer_text(cold ? "Warm tyres" : "Cool tyres", language);
    AdviceDetail detail;
    detail.why =
        engineer_text(cold ? "not enough energy is going into the tyre to bring it into its window"
                           : "the tyre is being given more energy than it can shed",
                      language);
    detail.what_it_did = name + " " + average_text + " (" +
                         engineer_text(cold ? "window from" : "window to", language) + " " +
                         bound_text + ")";
    detail.check_next = engineer_text_fill(
        cold ? "the temperature on {0} after a lap at pace: the window starts at {1}"
             : "the temperature on {0} a lap after the change: the window ends at {1}",
        language, {tyre_group_in_sentence(wheels, language), bound_text});
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 0.95f;
    advice.severity = cold ? Severity::Warn : Severity::Crit;
    return advice;
}

void append_finding(PassContext& context, const WheelList& wheels,
                    const std::array<float, 4>& temps, float bound, bool cold,
                    std::string_view source_word) {
    const Language language = context.language();
    const TempUnit unit = context.state.config.temp_unit;
    FindingTextInputs inputs{
        language, static_cast<int>(unit), std::string(source_word), wheels, cold,
        {temperature_shown(mean_of(temps, wheels), unit, cold ? Rounding::Down : Rounding::Up),
         temperature_shown(bound, unit)}};
    Advice advice = finding_with_texts(
        context.state.finding_texts, cold ? "tyre cold" : "tyre hot", std::move(inputs),
        [&](const FindingTextInputs& shown) {
            return tyre_temperature_texts(wheels, cold, source_word, language, unit,
                                          shown.figures[0], shown.figures[1]);
        },
        context.state.spare_findings);
    // The numbers change with every reading; the readings are what each wheel has shown, one a
    // second, while it stayed out of its window.
    advice.detail->readings.reserve(wheels.size() * SeenReadings::k_kept);
    for (int wheel : wheels) {
        const SeenReadings& seen = context.state.temperature_seen[static_cast<std::size_t>(wheel)];
        if (seen.size() == 0) advice.detail->readings.push_back(cold ? bound - temps[wheel] : temps[wheel] - bound);
        for (std::size_t k = 0; k < seen.size(); ++k) advice.detail->readings.push_back(seen[k]);
    }
    context.advice.push_back(std::move(advice));
}

}  // namespace

void advise_tyre_temperature(PassContext& context) {
    const Car& car = context.car;
    const bool tread = context.state.capabilities.tyre_edge_temps;
    const std::array<float, 4> temps = judged_tyre_temperatures(car, tread);
    if (std::none_of(temps.begin(), temps.end(), [](float t) { return t > 0.0f; })) return;

    const TemperatureWindows windows = choose_temperature_windows(context.alerts(), context.state.car_class);
    const float lower = windows.tyre_low;
    const float upper = windows.tyre_high;
    if (car.speed_kmh <= k_racing_speed_kmh) return;

    WheelList cold;
    WheelList hot;
    std::string key = "tyre_temp_0";
    for (int wheel = 0; wheel < 4; ++wheel) {
        const float t = temps[wheel];
        key.back() = static_cast<char>('0' + wheel);
        SeenReadings& seen = context.state.temperature_seen[static_cast<std::size_t>(wheel)];
        if (t < lower) {
            seen.see(lower - t, context.clock.now());
        } else if (t > upper) {
            seen.see(t - upper, context.clock.now());
        } else {
            seen.forget();
        }
        if (!debounce_condition(context.state, key, t < lower || t > upper, context.clock))
            continue;
        if (t < lower) {
            cold.push(wheel);
        } else if (t > upper) {
            hot.push(wheel);
        }
    }
    const std::string_view source_word = tread ? "tread" : "core";
    if (!cold.empty()) append_finding(context, cold, temps, lower, true, source_word);
    if (!hot.empty()) append_finding(context, hot, temps, upper, false, source_word);
}

}  // namespace korvane
