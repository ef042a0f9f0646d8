#include "base/version.h"

#include <fmt/format.h>

namespace korvane {

std::string version_line() {
    return fmt::format("Korvane {} (core {})", k_program_version, k_core_version);
}

VersionNumber parse_version(std::string_view) { return {}; }

}  // namespace korvane
