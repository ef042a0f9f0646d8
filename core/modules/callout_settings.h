#pragma once

// The call-out module's two choices in callout.json.

#include "modules/module_records.h"

namespace korvane {

// callout.json, or Worth and Line when it is missing or damaged; a missing key takes its default.
CalloutSettings read_callout_settings();

// Raises the module counter, then writes callout.json; failures are not reported.
void write_callout_settings(const CalloutSettings& settings);

}  // namespace korvane
