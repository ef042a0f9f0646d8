#pragma once

#include <array>
#include <optional>
#include <utility>

#include "engineer/pass_context.h"

namespace korvane {

// The temperature the tyre rules judge each tyre by, °C: the mean of its three tread
// temperatures where the game reports them, else its core; 0 or less is no reading.
std::array<float, 4> judged_tyre_temperatures(const Car& car, bool tread);

// Cold tyres, then overheating ones, at racing speed.
void advise_tyre_temperature(PassContext& context);

}  // namespace korvane
