#pragma once

// The setup cloud's two requests under one base address (already checked with
// usable_setup_cloud_base), with the flag that cancels them.

#include <string>

#include "setups/setup_cloud_shared.h"

namespace korvane {

SetupCloudFetches setup_cloud_fetches(std::string base);

}  // namespace korvane
