#include "engineer/camber.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engineer/engineer_text.h"
#include "engineer/units.h"

namespace korvane {

namespace {

constexpr float k_too_even_below = 2.0f;  // °C of inner − outer spread
constexpr float k_inner_hot_above = 15.0f;
constexpr float k_shown_window = 8.0f;
constexpr std::uint32_t k_samples_needed = 60;
constexpr float k_degrees_per_radian = 57.29578f;
constexpr float k_camber_shown_above_deg = 0.05f;

// Live camber in degrees, right-hand wheels turned round so both sides read alike.
float average_camber_deg(const Car& car, const WheelList& wheels) {
    float sum = 0.0f;
    for (int wheel : wheels) {
        sum += camber_leaning_in(car.camber_rad, static_cast<std::size_t>(wheel)) * k_degrees_per_radian;
    }
    return sum / static_cast<float>(wheels.size());
}

}  // namespace

void advise_camber(const PassContext& context, const WheelList& wheels, bool small) {
    if (wheels.empty()) return;
    const Language language = context.language();
    const TempUnit unit = context.state.config.temp_unit;
    const auto& spreads = context.state.corner_spread;

    const std::string group = name_tyre_group(wheels, language);
    // The largest spread of an inner-hot list, the smallest of an even one.
    const float extreme = small ? lowest_of(spreads, wheels) : highest_of(spreads, wheels);
    const std::string spread_text = temperature_difference_text(extreme, unit);
    const std::string window_text = temperature_difference_text(k_shown_window, unit);
    const float camber = average_camber_deg(context.car, wheels);
    const std::string camber_text =
        std::fabs(camber) > k_camber_shown_above_deg
            ? " (" + engineer_text("now", language) + ": " + fmt::format("{:.1f}", camber) + "°)"
            : std::string();

    const char* verdict = small ? (extreme < 0.0f ? "outer edge hotter" : "heated too evenly")
                                : "inner edge overheating";
    Advice advice;
    advice.category = engineer_text("Suspension", language);
    advice.topic = engineer_text("Camber", language);
    advice.subject = group;
    advice.headline =
        group + " " + engineer_text(verdict, language) + " (I-O: " + spread_text + ")";
    advice.action = engineer_text_fill(small ? "More neg. camber{0}. If maxed -> soften ARB"
                                             : "Less neg. camber{0}. If maxed -> stiffen ARB",
                                       language, {camber_text});
    AdviceDetail detail;
    detail.why = engineer_text(
        small ? "the tyre is standing too upright, so the outer shoulder takes the load in a corner"
              : "the tyre is leaning far enough that the inner shoulder carries the corner alone",
        language);
    detail.what_it_did = group + " I-O " + spread_text;
    detail.check_next = engineer_text_fill(
        "the I/M/O spread on {0} next run out: {1} is the window", language, {group, window_text});
    const std::string unit_word = unit == TempUnit::Fahrenheit ? "°F" : "°C";
    for (int wheel : wheels) {
        advice.items.push_back({std::string(k_wheel_codes[wheel]) + " I-O", unit_word,
                                temperature_difference_in(spreads[wheel], unit),
                                temperature_difference_in(k_shown_window, unit)});
        detail.readings.push_back(spreads[wheel]);
    }
    detail.reading_weight = context.state.corner_samples;
    advice.detail = std::move(detail);
    advice.score = small ? 0.7f : 0.8f;
    advice.severity = small ? Severity::Info : Severity::Warn;
    context.advice.push_back(std::move(advice));
}

void run_camber_rule(PassContext& context) {
    const EngineerState& state = context.state;
    if (!state.capabilities.tyre_edge_temps || state.corner_samples < k_samples_needed) return;
    WheelList large;
    WheelList small;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const float spread = state.corner_spread[wheel];
        if (spread < k_too_even_below) {
            small.push(wheel);
        } else if (spread > k_inner_hot_above) {
            large.push(wheel);
        }
    }
    advise_camber(context, large, false);
    advise_camber(context, small, true);
}

}  // namespace korvane
