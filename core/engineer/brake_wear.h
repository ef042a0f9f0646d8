#pragma once

#include "engineer/pass_context.h"
#include "engineer/wheels.h"

namespace korvane {

// One finding for the listed pads (or discs when `disc`): box at level 2, plan a
// stop at level 1.
void advise_brake_wear(const PassContext& context, const WheelList& wheels, int level, bool disc);

// The wheel's disc is thin and has been long enough to report.
bool disc_is_thin(const Car& car, EngineerState& state, int wheel, const Clock& clock);

void run_brake_wear_rule(PassContext& context);

}  // namespace korvane
