#pragma once

// Reading a whole file from the simulator's folders with a size cap, so a huge or
// endless file is refused before anything is allocated for it.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace korvane::games {

std::expected<std::string, std::string> read_capped_file(const std::filesystem::path& path,
                                                         std::size_t max_bytes);

}  // namespace korvane::games
