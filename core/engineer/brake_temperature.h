#pragma once

#include <utility>

#include "engineer/pass_context.h"
#include "telemetry/car_class.h"

namespace korvane {

// Brakes that stay above the limit of their axle.
void advise_brake_temperature(PassContext& context);

// One axle locking more than twice as often as the other over the window.
void advise_brake_bias(PassContext& context);

}  // namespace korvane
