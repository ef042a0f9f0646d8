#include "engineer/tyre_pressure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer/temperature_windows.h"
#include "engineer/tyre_temperature.h"
#include "engineer/units.h"

namespace korvane {

namespace {

// Hot targets by class, in class order, psi.
constexpr std::array<float, 8> k_class_hot_target{21.0f, 24.0f, 27.0f, 27.5f,
                                                  27.0f, 28.0f, 27.5f, 26.0f};
// Half-width of the window around the target while the alert bounds are untouched.
constexpr float k_default_window_half = 1.25f;
constexpr float k_warn_difference_psi = 2.5f;
constexpr float k_moving_kmh = 10.0f;

const AppConfig& defaults() {
    static const AppConfig config = default_config();
    return config;
}

bool differs(float value, float default_value) { return !at_default(value, default_value); }

}  // namespace

float hot_pressure_target(Axle axle, const AppConfig& config,
                          const std::optional<std::pair<float, float>>& car_targets,
                          std::optional<CarClass> car_class) {
    const bool front = axle == Axle::Front;
    const float configured =
        front ? config.target_hot_pressure_front : config.target_hot_pressure_rear;
    const float configured_default =
        front ? defaults().target_hot_pressure_front : defaults().target_hot_pressure_rear;
    if (differs(configured, configured_default)) return configured;
    if (differs(config.target_tyre_pressure, defaults().target_tyre_pressure)) {
        return config.target_tyre_pressure;
    }
    if (car_targets) return front ? car_targets->first : car_targets->second;
    if (car_class) return k_class_hot_target[static_cast<std::size_t>(*car_class)];
    return configured;
}

float hot_pressure_target(Axle axle, const EngineerState& state) {
    return hot_pressure_target(axle, state.config, state.car_pressure_targets, state.car_class);
}

float grip_allowance(bool grip_reported, float surface_grip) {
    if (!grip_reported) return 0.0f;
    return (1.0f - std::min(1.0f, std::max(0.8f, surface_grip))) * 1.5f;
}

float grip_allowance(const EngineerState& state, const Session& session) {
    return grip_allowance(state.capabilities.track_grip, session.surface_grip);
}

namespace {

WheelTargets targets_of(float front, float rear, float allowance, PressureUnit unit) {
    const float f = pressure_on_shown_step(front + allowance, unit);
    const float r = pressure_on_shown_step(rear + allowance, unit);
    return {f, f, r, r};
}

}  // namespace

WheelTargets wheel_pressure_targets(const AppConfig& config,
                                    const std::optional<std::pair<float, float>>& car_targets,
                                    std::optional<CarClass> car_class, float allowance) {
    return targets_of(hot_pressure_target(Axle::Front, config, car_targets, car_class),
                      hot_pressure_target(Axle::Rear, config, car_targets, car_class), allowance,
                      config.pressure_unit);
}

WheelTargets wheel_pressure_targets(const EngineerState& state, const Session& session) {
    return wheel_pressure_targets(state.config, state.car_pressure_targets, state.car_class,
                                  grip_allowance(state, session));
}

std::pair<float, float> pressure_window(float axle_target, const AlertsConfig& alerts) {
    const bool default_window =
        at_default(alerts.tyre_pressure_min, 26.0f) && at_default(alerts.tyre_pressure_max, 28.5f);
    if (default_window) return {axle_target - k_default_window_half, axle_target + k_default_window_half};
    return {std::min(alerts.tyre_pressure_min, alerts.tyre_pressure_max),
            std::max(alerts.tyre_pressure_min, alerts.tyre_pressure_max)};
}

bool warm_enough_for_pressure(float tyre_temp_c, float window_low) {
    return !(tyre_temp_c > 0.0f) || tyre_temp_c >= window_low;
}

std::string pressure_target_words(const WheelTargets& targets, const WheelList& wheels,
                                  PressureUnit unit, Language language) {
    std::string out = engineer_text("target", language);
    WheelList front;
    WheelList rear;
    for (int wheel : wheels) (wheel < 2 ? front : rear).push(wheel);
    if (front.empty() || rear.empty() || targets[0] == targets[2]) {
        out += " " + pressure_text(targets[wheels[0]], unit);
        return out;
    }
    out += " " + name_tyre_group(front, language) + " " + pressure_text(targets[0], unit) + ", " +
           name_tyre_group(rear, language) + " " + pressure_text(targets[2], unit);
    return out;
}

namespace {

Advice tyre_pressure_texts(std::string_view compound_word, const WheelList& wheels, bool low,
                           Language language, PressureUnit unit, double hot_shown,
                           const WheelTargets& targets) {
    const std::string hot_text = pressure_shown_text(hot_shown, unit);
    const std::string target_words = pressure_target_words(targets, wheels, unit, language);
    const std::string group = name_tyre_group(wheels, language);
    const std::string evidence =
        group + " " + engineer_text("pressure", language) + ": " + hot_text + " (" + target_words + ")";

    Advice advice;
    advice.category = engineer_text_fill("Tyres ({0})", language, {compound_word});
    advice.topic = engineer_text("Pressure", language);
    advice.subject = group;
    advice.headline = evidence;
    advice.action = engineer_text(low ? "Inflate" : "Deflate", language);
    AdviceDetail detail;
    detail.why =
        engineer_text(low ? "the tyre is not building enough heat to reach the window"
                          : "the tyre is building more pressure than the cold setting allows for",
                      language);
    detail.what_it_did = group + " " + hot_text + " (" + target_words + ")";
    // The check names one figure per axle the wheels stand on.
    WheelList front;
    WheelList rear;
    for (int wheel : wheels) (wheel < 2 ? front : rear).push(wheel);
    std::string target_text = pressure_text(targets[wheels[0]], unit);
    if (!front.empty() && !rear.empty() && targets[0] != targets[2])
        target_text += " / " + pressure_text(targets[2], unit);
    detail.check_next =
        engineer_text_fill("the hot pressure on {0} after two laps at pace: {1} is the target",
                           language, {tyre_group_in_sentence(wheels, language), target_text});
    for (int wheel : wheels)
        advice.items.push_back({std::string(k_wheel_codes[wheel]), std::string(pressure_unit_word(unit))});
    detail.reading_weight = 1;
    advice.detail = std::move(detail);
    advice.score = 0.9f;
    return advice;
}

}  // namespace

void advise_tyre_pressure(const PassContext& context, const std::array<float, 4>& targets,
                          std::string_view compound_word, const WheelList& wheels, bool low) {
    if (wheels.empty()) return;
    const Language language = context.language();
    const PressureUnit unit = context.state.config.pressure_unit;
    const auto& pressures = context.car.tyre_pressure_psi;

    const float average_hot = mean_of(pressures, wheels);
    const float average_target = mean_of(targets, wheels);

    // The targets are on their shown steps already: the front and the rear one name the texts.
    FindingTextInputs inputs{language, static_cast<int>(unit), std::string(compound_word), wheels, low,
                             {pressure_shown(average_hot, unit, low ? Rounding::Down : Rounding::Up),
                              static_cast<double>(targets[0]), static_cast<double>(targets[2])}};
    Advice advice = finding_with_texts(
        context.state.finding_texts, low ? "pressure low" : "pressure high", std::move(inputs),
        [&](const FindingTextInputs& shown) {
            return tyre_pressure_texts(compound_word, wheels, low, language, unit, shown.figures[0],
                                       targets);
        },
        context.state.spare_findings);

    // The numbers change with every reading; the readings are what each wheel has shown, one a
    // second, while it stayed out of its window.
    std::vector<float>& readings = advice.detail->readings;
    readings.reserve(wheels.size() * SeenReadings::k_kept);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const int wheel = wheels[i];
        // Rounded as the headline rounds it, away from the target: one wheel reads one figure.
        advice.items[i].value =
            static_cast<float>(pressure_shown(pressures[wheel], unit, low ? Rounding::Down : Rounding::Up));
        advice.items[i].target = pressure_in(targets[wheel], unit);
        const SeenReadings& seen = context.state.pressure_seen[static_cast<std::size_t>(wheel)];
        if (seen.size() == 0) readings.push_back(pressures[wheel] - targets[wheel]);
        for (std::size_t k = 0; k < seen.size(); ++k) readings.push_back(seen[k]);
    }
    advice.severity = std::fabs(average_hot - average_target) > k_warn_difference_psi
                          ? Severity::Warn
                          : Severity::Info;
    context.advice.push_back(std::move(advice));
}

void run_tyre_pressure_rule(PassContext& context, std::string_view compound_word) {
    EngineerState& state = context.state;
    const AlertsConfig& alerts = context.alerts();
    const std::array<float, 2> axle_target{hot_pressure_target(Axle::Front, state),
                                           hot_pressure_target(Axle::Rear, state)};
    // The same inputs give the same targets: rounded again only when one of them moved.
    const float allowance = grip_allowance(state, context.session);
    PressureTargetMemo& memo = state.pressure_targets;
    if (!(memo.front == axle_target[0] && memo.rear == axle_target[1] && memo.allowance == allowance &&
          memo.unit == state.config.pressure_unit)) {
        memo = {axle_target[0], axle_target[1], allowance, state.config.pressure_unit,
                targets_of(axle_target[0], axle_target[1], allowance, state.config.pressure_unit)};
    }
    const WheelTargets& targets = memo.targets;
    const std::array<std::pair<float, float>, 2> windows{pressure_window(axle_target[0], alerts),
                                                         pressure_window(axle_target[1], alerts)};
    // A pressure read on a cold tyre is not the one it will run at: nothing is said about a
    // wheel until its tyre has reached the bottom of its temperature window. Worked out only
    // once a wheel is out of its pressure window.
    std::optional<std::pair<std::array<float, 4>, float>> warmth;
    const auto warm = [&](int wheel) {
        if (!warmth) {
            warmth.emplace(judged_tyre_temperatures(context.car, state.capabilities.tyre_edge_temps),
                           choose_temperature_windows(alerts, state.car_class).tyre_low);
        }
        return warm_enough_for_pressure(warmth->first[static_cast<std::size_t>(wheel)], warmth->second);
    };

    WheelList low_list;
    WheelList high_list;
    std::string key = "pres_0";
    for (int wheel = 0; wheel < 4; ++wheel) {
        const auto [low_bound, high_bound] = windows[wheel < 2 ? 0 : 1];
        const float pressure = context.car.tyre_pressure_psi[wheel];
        // A pressure of 0 or less is one the game did not report, not a flat tyre.
        const bool out_of_window =
            pressure > 0.0f && (pressure < low_bound || pressure > high_bound);
        key.back() = static_cast<char>('0' + wheel);
        const bool reported = debounce_condition(state, key, out_of_window, context.clock);
        const bool speaks = out_of_window && warm(wheel);
        SeenReadings& seen = state.pressure_seen[static_cast<std::size_t>(wheel)];
        if (speaks) {
            seen.see(pressure - targets[wheel], context.clock.now());
        } else {
            seen.forget();
        }
        if (context.car.speed_kmh > k_moving_kmh && reported && speaks) {
            (pressure < targets[wheel] ? low_list : high_list).push(wheel);
        }
    }
    advise_tyre_pressure(context, targets, compound_word, low_list, true);
    advise_tyre_pressure(context, targets, compound_word, high_list, false);
}

}  // namespace korvane
