#pragma once

#include "engineer/pass_context.h"

namespace korvane {

// Wheels whose suspension ran out of travel for more than 30 frames of the window.
void advise_bottoming(PassContext& context);

// The rear squatting under downforce: more than 10 mm of rake lost between the low-
// and the high-speed average, judged only at more than 150 km/h.
void advise_aero_rake(PassContext& context);

}  // namespace korvane
