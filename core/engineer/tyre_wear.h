#pragma once

#include "engineer/pass_context.h"
#include "engineer/wheels.h"

namespace korvane {

// One finding for the listed tyres: worn out at level 2, high wear at level 1.
void advise_tyre_wear(const PassContext& context, const WheelList& wheels, int level);

void run_tyre_wear_rule(PassContext& context);

}  // namespace korvane
