#pragma once

// Before a user screen is drawn: the newest sample, and — when the data moved and at most ten
// times a second — the lap values of every formula of the document and the points of its
// lines over the lap and canvas paths. The state lock is taken twice, each time only to copy.

#include <optional>

#include "base/clock.h"
#include "kvl/document_files.h"
#include "telemetry/sample.h"

namespace korvane {
struct LiveState;
}

namespace korvane::kvl {

std::optional<Sample> prepare_screen(UserScreenTab& tab, LiveState& live, const Clock& clock = steady_clock());

}  // namespace korvane::kvl
