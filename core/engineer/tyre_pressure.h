#pragma once

#include <array>
#include <optional>
#include <utility>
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
float grip_allowance(const EngineerState& state, const Session& session);

// One finding for the listed wheels: inflate when `low`, else deflate.
void advise_tyre_pressure(const PassContext& context, const std::array<float, 4>& targets,
                          std::string_view compound_word, const WheelList& wheels, bool low);

// Selects the wheels out of their window and reports the low ones, then the high ones.
void run_tyre_pressure_rule(PassContext& context, std::string_view compound_word);

}  // namespace korvane
