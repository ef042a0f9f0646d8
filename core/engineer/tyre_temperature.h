#pragma once

#include <optional>
#include <utility>

#include "engineer/pass_context.h"

namespace korvane {

// The working window of a class's tyres, °C (lower, upper).
std::pair<float, float> tyre_temp_window(CarClass car_class);

// Cold tyres, then overheating ones, at racing speed.
void advise_tyre_temperature(PassContext& context);

}  // namespace korvane
