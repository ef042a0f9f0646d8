#pragma once

#include "engineer/pass_context.h"
#include "engineer/wheels.h"

namespace korvane {

// One finding for wheels whose inner edge runs too hot (`small` false) or whose
// tread heats too evenly or hotter outside (`small` true).
void advise_camber(const PassContext& context, const WheelList& wheels, bool small);

void run_camber_rule(PassContext& context);

}  // namespace korvane
