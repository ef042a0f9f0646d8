#pragma once

#include <utility>

#include "engineer/pass_context.h"
#include "telemetry/car_class.h"

namespace korvane {

// Front and rear brake limits of a class, °C; they stand only while the configured
// limit is untouched.
std::pair<float, float> brake_temp_limit(CarClass car_class);

// Brakes that stay above the limit of their axle.
void advise_brake_temperature(PassContext& context);

// One axle locking more than twice as often as the other over the window.
void advise_brake_bias(PassContext& context);

}  // namespace korvane
