#pragma once

// Reading the process environment through one seam, so tests can hand the
// folder lookups a made-up HOME or XDG_* without touching the real one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The environment of this process.
Environment process_environment();

}  // namespace korvane::platform
