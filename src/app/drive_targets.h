#pragma once

// Where a few controls were drawn in the last frame, by name ("START",
// "close"), so the scripted run that window tests use can press them the way
// a user would: with the pointer, through the control's own code.

#include <optional>
#include <string>
#include <string_view>

#include "app/geometry.h"

namespace korvane {

void publish_target(std::string_view name, const Box& where);
std::optional<Box> find_target(std::string_view name);

}  // namespace korvane
