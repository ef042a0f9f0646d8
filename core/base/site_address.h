#pragma once

#include <string_view>

namespace korvane {

// The program's own web site: the update manifest and builds, the module catalogue and the
// packs. config.json's "site_address" overrides it.
inline constexpr std::string_view k_default_site_address = "https://korvane.app";

}  // namespace korvane
