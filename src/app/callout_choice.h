#pragma once

// Which current finding the call-out line carries.

#include <cstddef>
#include <optional>
#include <span>

#include "modules/module_records.h"
#include "engineer/advice.h"

namespace korvane {

// Serious admits severity 2 only, Worth 1 and 2, Everything all. Among the
// admitted: highest severity, then highest score (total order of floats), then
// the later entry. None when nothing is admitted.
std::optional<std::size_t> choose_callout(std::span<const Advice> findings, CalloutWhen when);

}  // namespace korvane
