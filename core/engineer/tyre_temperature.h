#pragma once

#include <optional>
#include <utility>

#include "engineer/pass_context.h"

namespace korvane {

// Cold tyres, then overheating ones, at racing speed.
void advise_tyre_temperature(PassContext& context);

}  // namespace korvane
