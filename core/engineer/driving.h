#pragma once

#include "engineer/pass_context.h"

namespace korvane {

// More than 60 frames of the window on neither pedal.
void advise_coasting(PassContext& context);

// High-speed understeer, then high-speed oversteer, each above 30 frames.
void advise_balance(PassContext& context);

// An over-rotation run of more than 45 frames; the run is then started afresh.
void advise_over_rotation(PassContext& context);

}  // namespace korvane
