#pragma once

// Steam's KeyValues text (libraryfolders.vdf, appmanifest_*.acf): quoted or bare
// keys followed by a quoted value or a { } block, "//" comments, backslash escapes
// inside quotes. Keys are matched without regard to ASCII case, as Steam does.

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::games {

struct VdfNode {
    std::string key;
    std::string value;              // when this is a key/value pair
    std::vector<VdfNode> children;  // when this is a block
    bool is_block = false;

    const VdfNode* child(std::string_view key) const;
};

inline constexpr std::size_t k_max_vdf_bytes = 1u << 20;
inline constexpr std::size_t k_max_vdf_depth = 16;

// The top-level entries of the text; an unbalanced brace, an unfinished quote
// or nesting deeper than k_max_vdf_depth is an error.
std::expected<std::vector<VdfNode>, std::string> parse_vdf(std::string_view text);

}  // namespace korvane::games
