#pragma once

#include <array>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "engineer/pass_context.h"
#include "engineer/wheels.h"

namespace korvane {

enum class Axle { Front, Rear };

// The hot-pressure target of an axle in psi: a target the user changed (the axle's own
// before the common one), else the car's own (front, rear), else its class's, else the
// configured one.
float hot_pressure_target(Axle axle, const AppConfig& config,
                          const std::optional<std::pair<float, float>>& car_targets,
                          std::optional<CarClass> car_class);
float hot_pressure_target(Axle axle, const EngineerState& state);

// Extra pressure a green track wants, 0 to 0.3 psi, when the game reports grip.
float grip_allowance(bool grip_reported, float surface_grip);
float grip_allowance(const EngineerState& state, const Session& session);

// The hot target of each wheel, FL FR RL RR, in psi: its axle's target raised by the grip
// allowance, rounded once to the step the configured unit shows. Every finding, table and
// meter compares with these and writes them with pressure_text: one target, one text.
using WheelTargets = std::array<float, 4>;
WheelTargets wheel_pressure_targets(const AppConfig& config,
                                    const std::optional<std::pair<float, float>>& car_targets,
                                    std::optional<CarClass> car_class, float allowance);
WheelTargets wheel_pressure_targets(const EngineerState& state, const Session& session);

// A wheel's pressure window around its axle's target (without the allowance): target ± 1.25
// while the alert bounds stand at their defaults, else the span between the two bounds.
std::pair<float, float> pressure_window(float axle_target, const AlertsConfig& alerts);

// Whether a tyre is warm enough for its pressure to say what the cold setting should be: at
// or above the bottom of its temperature window. A temperature of 0 or less is no reading,
// not a cold tyre, and holds nothing back.
bool warm_enough_for_pressure(float tyre_temp_c, float window_low);

// "target 27.5 psi", or, for wheels on two targets, "target Fronts 27.7 psi, RL 27.3 psi".
std::string pressure_target_words(const WheelTargets& targets, const WheelList& wheels,
                                  PressureUnit unit, Language language);

// One finding for the listed wheels: inflate when `low`, else deflate.
void advise_tyre_pressure(const PassContext& context, const std::array<float, 4>& targets,
                          std::string_view compound_word, const WheelList& wheels, bool low);

// Selects the wheels out of their window and reports the low ones, then the high ones.
void run_tyre_pressure_rule(PassContext& context, std::string_view compound_word);

}  // namespace korvane
