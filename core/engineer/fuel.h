#pragma once

#include "engineer/pass_context.h"

namespace korvane {

// Fuel low (fewer laps in the tank than the warning line), then race finish (the
// fuel on board short of the end of the race by more than a litre).
void advise_fuel(PassContext& context);

// The force-feedback output at its ceiling for more than 5 % of the window, while moving.
void advise_ffb_clipping(PassContext& context);

}  // namespace korvane
